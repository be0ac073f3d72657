#pragma once
// The main window on a temporary database, loaded as the splash loads it, with scripted prompts
// and the viewer seam recording which songs were asked for.
#include "catalogue/frm_principal.h"
#include "catalogue/open_viewer.h"
#include "catalogue/song_list_view.h"
#include "platform/clickable_label.h"
#include "platform/scripted_prompt.h"
#include "startup/funcoes.h"
#include "support/test_database.h"

#include <QHeaderView>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <memory>

class MainWindowFixture {
public:
    MainWindowFixture() {
        Funcoes::viewerOpenHook = [this](double id, double lista) {
            opened.append(id);
            openedLists.append(lista);
        };
    }
    ~MainWindowFixture() {
        Funcoes::viewerOpenHook = nullptr;
        delete window.data();
    }

    // Runs the window's loading; the first search stays pending on the timer.
    frmPrincipal* load() {
        window = frmPrincipal::create();
        return window;
    }
    // Loads, shows, and runs the first search as the timer would.
    frmPrincipal* loadAndSearch() {
        load();
        window->Timer1->stop();
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return nullptr;
        window->Timer1_Timer();
        return window;
    }

    SongListView* list() const { return window->lstMusicas; }
    // The shown row texts (column 0, or another column), top to bottom.
    QStringList column(int column = 0) const {
        QStringList texts;
        const SongListModel* model = list()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts.append(model->index(row, column).data().toString());
        return texts;
    }
    QList<double> tags() const {
        QList<double> ids;
        for (int row = 0; row < list()->rowCount(); ++row)
            ids.append(list()->tag(row));
        return ids;
    }
    void clickHeader(int section) const { clickHeader(list(), section); }
    static void clickHeader(const RowListView* view, int section) {
        QHeaderView* header = view->reportView()->header();
        const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    QRect rowRect(int row) const {
        QTreeView* view = list()->reportView();
        return view->visualRect(list()->model()->index(row, 0));
    }

    TestDatabase db;
    ScriptedPrompt prompt;
    QPointer<frmPrincipal> window;
    QList<double> opened;
    QList<double> openedLists;
};

// Types text into a box, sending non-ASCII characters one by one.
inline void typeText(QWidget* box, const QString& text) {
    for (QChar ch : text) {
        if (ch.unicode() < 128)
            QTest::keyClicks(box, QString(ch));
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), {});
    }
}
