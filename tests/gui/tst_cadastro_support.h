#pragma once
// The registration panel on the real main window: opened through "Cadastro", driven with clicks
// and keys, with every statement run on the program's connection recorded.
#include "tst_principal_fixture.h"

#include "catalogue/registration_panel.h"
#include "platform/combo_box.h"
#include "platform/list_box.h"
#include "sheet/rich_text_box.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <sqlite3.h>

// Records the statements run on a connection, in order (the transaction's own included).
class StatementLog {
public:
    explicit StatementLog(sqlite3* db) : m_db(db) {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &StatementLog::trace, this);
    }
    ~StatementLog() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;

    QStringList statements;
    // The statements that write, with the transaction's.
    QStringList writes() const {
        QStringList found;
        for (const QString& statement : statements)
            if (!statement.startsWith(QStringLiteral("SELECT")) &&
                !statement.startsWith(QStringLiteral("--")))
                found.append(statement);
        return found;
    }

private:
    static int trace(unsigned, void* self, void*, void* text) {
        static_cast<StatementLog*>(self)->statements.append(
            QString::fromUtf8(static_cast<const char*>(text)));
        return 0;
    }
    sqlite3* m_db;
};

class PanelFixture : public MainWindowFixture {
public:
    // Loads the window, runs the first search, and opens the registration panel as "Cadastro"
    // does, with the window active so that the focus moves.
    frmPrincipal* openPanel() {
        if (!loadAndSearch())
            return nullptr;
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return nullptr;
        toolbar(QStringLiteral("cadastro"));
        return window;
    }
    void toolbar(const QString& key) const {
        QAction* action = window->Toolbar->findChild<QAction*>(key);
        QTest::mouseClick(window->Toolbar->widgetForAction(action), Qt::LeftButton);
    }
    void click(QWidget* widget) const { QTest::mouseClick(widget, Qt::LeftButton); }
    // Ticks or unticks a row of a list box with a click.
    void clickRow(ListBox* list, int row) const {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    int themeRow(const QString& name) const {
        ListBox* list = window->lstCadTema;
        for (int row = 0; row < list->ListCount(); ++row)
            if (list->item(row)->text() == name)
                return row;
        return -1;
    }
    void tick(const QString& theme) const { clickRow(window->lstCadTema, themeRow(theme)); }
    QStringList themes() const {
        QStringList names;
        for (int row = 0; row < window->lstCadTema->ListCount(); ++row)
            names.append(window->lstCadTema->item(row)->text());
        return names;
    }
    QStringList ticked() const {
        QStringList names;
        for (int row = 0; row < window->lstCadTema->ListCount(); ++row)
            if (window->lstCadTema->isSelected(row))
                names.append(window->lstCadTema->item(row)->text());
        return names;
    }
    // A field of the song as stored ("" for Null or no row).
    QString stored(int id, const QString& column) const {
        return db.scalar(QStringLiteral("SELECT ") + column +
                         QStringLiteral(" FROM MUSICA WHERE ID = ") + QString::number(id));
    }
    QString count(const QString& table, const QString& where = QString()) const {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table +
                         (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where));
    }
    // The theme ids stored for a song, in id order, joined with ",".
    QString storedThemes(int id) const {
        return db.scalar(
            QStringLiteral("SELECT group_concat(ID_TEMA, ',') FROM (SELECT ID_TEMA FROM "
                           "TEMA_MUSICA WHERE ID_MUSICA = %1 ORDER BY ID_TEMA)")
                .arg(id));
    }
    // Types into a rich-text box: Return for each line break.
    static void typeLines(RichTextBox* box, const QStringList& lines) {
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(box, Qt::Key_Return);
            typeText(box, lines[i]);
        }
    }
};
