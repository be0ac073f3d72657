#pragma once
// What the viewer's widget tests share: their fixture, opening a real viewer on the test
// database, answering the save dialog through its real buttons, capturing the statements the
// connection runs, and song texts.
#include "platform/combo_box.h"
#include "platform/scripted_prompt.h"
#include "sheet/rich_text_box.h"
#include "startup/funcoes.h"
#include "support/modal_dialog.h"
#include "support/test_database.h"
#include "viewer/contadas.h"
#include "viewer/frm_mensagem.h"
#include "viewer/frm_visualizar.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <sqlite3.h>

namespace viewer_test {

using namespace Qt::Literals::StringLiterals;

// A viewer for a song (or, with song 0, a set list), shown as the catalogue shows one.
inline QPointer<frmVisualizar> openViewer(double idMusica, double idLista = 0) {
    auto* viewer = new frmVisualizar;
    viewer->ID_Musica = idMusica;
    viewer->ID_Lista = idLista;
    viewer->show();
    return viewer;
}

// Closes and deletes whatever viewers a test left open.
inline void closeViewers() {
    QList<QPointer<frmVisualizar>> viewers;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* viewer = qobject_cast<frmVisualizar*>(widget))
            viewers.append(viewer);
    for (const QPointer<frmVisualizar>& viewer : viewers)
        delete viewer.data();
}

// The save dialog that is open (modal) at this moment, or nullptr.
inline frmMensagem* openSaveDialog() {
    return test_dialogs::openDialog<frmMensagem>();
}

// Acts on the save dialog once it waits in its modal loop: `act` receives the open dialog.
// Returns a flag that becomes true when the dialog was reached.
inline std::shared_ptr<bool> whenSaveDialogOpens(std::function<void(frmMensagem*)> act) {
    return test_dialogs::whenDialogOpens<frmMensagem>(std::move(act));
}

// Answers the save dialog by clicking one of its buttons.
inline std::shared_ptr<bool> answerSaveDialog(QPushButton* frmMensagem::*button) {
    return test_dialogs::answerDialog<frmMensagem>(button);
}

// Records the text of every statement run on the shared connection while it lives.
class StatementLog {
public:
    StatementLog() {
        sqlite3_trace_v2(Funcoes::Conexao->handle(), SQLITE_TRACE_STMT, &StatementLog::trace, this);
    }
    ~StatementLog() {
        if (Funcoes::Conexao && Funcoes::Conexao->handle())
            sqlite3_trace_v2(Funcoes::Conexao->handle(), 0, nullptr, nullptr);
    }
    QStringList statements;
    QStringList starting(const QString& prefix) const {
        QStringList found;
        for (const QString& statement : statements)
            if (statement.startsWith(prefix))
                found.append(statement);
        return found;
    }

private:
    static int trace(unsigned, void* context, void* statement, void*) {
        auto* log = static_cast<StatementLog*>(context);
        log->statements.append(
            QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))));
        return 0;
    }
};

// A song of `lines` lines: chord lines over lyric lines, joined by CR LF.
inline QString longSong(int lines) {
    QStringList text;
    for (int i = 0; i < lines; ++i)
        text.append(i % 2 == 0 ? u"C   G   Am  F"_s : u"Linha de letra número %1"_s.arg(i));
    return text.join(u"\r\n"_s);
}

// The base of the viewer test classes. Each test starts on a 1024 x 768 screen with a fresh test
// database, scripted prompts and no view counted (init calls startViewerTest); the viewers it
// left open are closed after it (cleanup calls finishViewerTest).
class ViewerTest : public QObject {
protected:
    void startViewerTest() {
        frmVisualizar::setScreenSizeTwips(QSize(15360, 11520));
        db = std::make_unique<TestDatabase>();
        prompts = std::make_unique<ScriptedPrompt>();
        Funcoes::Contadas.clear();
    }
    void finishViewerTest() {
        closeViewers();
        prompts.reset();
        db.reset();
        frmVisualizar::setScreenSizeTwips(QSize());
    }
    // A viewer on a new song of 120 lines, long enough to scroll.
    QPointer<frmVisualizar> openLongSong() {
        return openViewer(db->addSong(u"Longa"_s, u"R"_s, longSong(120)));
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<ScriptedPrompt> prompts;
};

} // namespace viewer_test
