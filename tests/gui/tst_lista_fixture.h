#pragma once
// The main window with its set-list panel prepared and shown ("Lista"), on a test database, with
// helpers to store lists, read the panel's lists and drive them as a user does.
#include "tst_principal_fixture.h"

#include "catalogue/frm_mensagem2.h"
#include "catalogue/row_list_view.h"
#include "catalogue/tagged_line_edit.h"
#include "catalogue/tagged_list_box.h"
#include "platform/combo_box.h"
#include "platform/list_box.h"
#include "support/modal_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeView>

class SetListFixture : public MainWindowFixture {
public:
    // Loads and shows the window (active, so that the focus moves), then "Lista".
    frmPrincipal* openLista() {
        if (!loadAndSearch())
            return nullptr;
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return nullptr;
        window->mnuLista_Click();
        return window;
    }

    // A stored list with its songs at ORDEM 0, 1, ...; DATA is the stored ISO text or Null.
    int addList(const QString& nome, const QString& isoDate, const QList<int>& songs = {}) {
        const QString data = isoDate.isNull() ? QStringLiteral("NULL")
                                              : QStringLiteral("'") + isoDate + QStringLiteral("'");
        db.exec(QStringLiteral("INSERT INTO LISTA (NOME, DATA) VALUES ('") +
                QString(nome).replace(u'\'', QStringLiteral("''")) + QStringLiteral("', ") + data +
                QStringLiteral(")"));
        const int id = db.scalar(QStringLiteral("SELECT MAX(ID) FROM LISTA")).toInt();
        for (int p = 0; p < songs.size(); ++p)
            db.exec(QStringLiteral(
                        "INSERT INTO LISTA_MUSICA (ID_LISTA, ID_MUSICA, ORDEM) VALUES (%1, %2, %3)")
                        .arg(id)
                        .arg(songs[p])
                        .arg(p));
        return id;
    }
    // The stored songs of a list as «song:ordem» in ORDEM order.
    QStringList storedSongs(int lista) const {
        const QString rows = db.scalar(
            QStringLiteral("SELECT group_concat(ID_MUSICA || ':' || ORDEM, ',') FROM (SELECT * "
                           "FROM LISTA_MUSICA WHERE ID_LISTA = %1 ORDER BY ORDEM)")
                .arg(lista));
        return rows.isEmpty() ? QStringList() : rows.split(u',');
    }
    int listCount() const {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM LISTA")).toInt();
    }

    static QStringList texts(const ListBox* list) {
        QStringList found;
        for (int i = 0; i < list->ListCount(); ++i)
            found.append(list->item(i)->text());
        return found;
    }
    static QList<double> ids(const ListBox* list) {
        QList<double> found;
        for (int i = 0; i < list->ListCount(); ++i)
            found.append(list->itemId(i));
        return found;
    }
    QStringList chosen() const { return texts(window->lstMusicasSelecionadas); }
    QStringList available() const { return texts(window->lstMusicasLista); }
    QString flag() const { return window->lstMusicasSelecionadas->Tag; }

    // A click on a row of a list box, as the user gives it.
    static void clickRow(ListBox* list, int row) {
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // A double click as the window system gives it: a click, then the double click.
    static void doubleClickRow(ListBox* list, int row) {
        clickRow(list, row);
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    // Adds available songs to the list through the filter box and Enter, one per title.
    void chooseByTitle(const QStringList& titles) {
        for (const QString& title : titles) {
            window->txtFiltro->setText(title);
            QTest::keyClick(window->txtFiltro, Qt::Key_Return);
        }
        window->txtFiltro->clear();
    }

    // The saved lists' shown texts of one column, top to bottom.
    QStringList savedColumn(int column, int role = Qt::DisplayRole) const {
        QStringList found;
        const RowListModel* model = window->lstLista->rowModel();
        for (int row = 0; row < model->rowCount(); ++row)
            found.append(model->index(row, column).data(role).toString());
        return found;
    }
    // The row of the saved list with that id, or -1.
    int savedRow(int lista) const {
        for (int row = 0; row < window->lstLista->rowCount(); ++row)
            if (window->lstLista->tag(row) == lista)
                return row;
        return -1;
    }
    QRect savedRowRect(int row) const {
        QTreeView* view = window->lstLista->reportView();
        return view->visualRect(window->lstLista->rowModel()->index(row, 0));
    }
    void selectSaved(int row) const {
        QTest::mouseClick(window->lstLista->reportView()->viewport(), Qt::LeftButton, {},
                          savedRowRect(row).center());
    }
    // A double click on a saved list, with the dialog answered by one of its buttons.
    std::shared_ptr<bool> answerSaved(int row, QPushButton* frmMensagem2::*button) {
        selectSaved(row);
        auto reached = test_dialogs::answerDialog<frmMensagem2>(button);
        QTest::mouseDClick(window->lstLista->reportView()->viewport(), Qt::LeftButton, {},
                           savedRowRect(row).center());
        return reached;
    }
    void clickSavedHeader(int section) const {
        QHeaderView* header = window->lstLista->reportView()->header();
        const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
};
