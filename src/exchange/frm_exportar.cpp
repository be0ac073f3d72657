/*
 * Builds the export dialog, fills its list and runs the export the user confirms. Inicializa must
 * come before a click on Exportar: it has the main window fill the list and keeps the ids that the
 * export later reads. cmdExportar_Click asks for a file or a folder according to the checkbox,
 * hands target and ids to exportSongs with callbacks that drive the progress bar, and on success
 * shows a message and closes the dialog. A cancelled choice or a failure keeps it open.
 */
#include "exchange/frm_exportar.h"

#include "catalogue/frm_principal.h"
#include "catalogue/song_list_view.h"
#include "exchange/export_songs.h"
#include "platform/choice_dialog.h"
#include "platform/colour.h"
#include "platform/fonts.h"
#include "platform/guard.h"
#include "platform/prompt.h"
#include "platform/units.h"
#include "platform/unminimisable.h"
#include "startup/funcoes.h"

#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

QPushButton* button(QWidget* dialog, const QString& name, const QString& text, const QRect& twips) {
    auto* created = new QPushButton(text, dialog);
    created->setObjectName(name);
    created->setGeometry(twipsRect(twips));
    return created;
}

// The folder a path lies in, ending in the separator; "" when the path names none.
QString folderOf(const QString& path) {
    // Without a separator lastIndexOf gives -1, so left(0) returns ""; with the last one at index
    // 7, left(8) keeps it. The path must already use native separators.
    return path.left(path.lastIndexOf(QDir::separator()) + 1);
}

QString withClosingSeparator(const QString& folder) {
    // An empty folder stays empty: a lone separator would name the root and hide from
    // cmdExportar_Click that nothing was chosen.
    if (folder.isEmpty() || folder.endsWith(QDir::separator()))
        return folder;
    return folder + QDir::separator();
}

} // namespace

// These flags leave a title bar without a close button, so cmdCancelar and Esc serve to leave.
// Inicializa dereferences owner, which must therefore not be null.
frmExportar::frmExportar(frmPrincipal* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_principal(owner) {
    setObjectName(u"frmExportar"_s);
    setWindowTitle(u"Exportar"_s);
    setFont(calibriFont(9.75));
    setFixedSize(twipsToPixels(12015), twipsToPixels(8235));
    keepUnminimised(this);

    Label2 = new QLabel(this);
    Label2->setObjectName(u"Label2"_s);
    Label2->setGeometry(twipsRect(0, 0, 12135, 855));
    Label2->setAutoFillBackground(true);
    QPalette white = Label2->palette();
    white.setColor(QPalette::Window, windowsColour(0xFFFFFF));
    Label2->setPalette(white);

    // Created after Label2, the icon and the title are stacked above the white band; created
    // before it, they would be covered.
    Image1 = new QLabel(this);
    Image1->setObjectName(u"Image1"_s);
    Image1->setGeometry(twipsRect(240, 300, 240, 240));
    Image1->setPixmap(QPixmap(u":/assets/tb_exportar.png"_s));
    Image1->setScaledContents(true);

    lblTitulo = new QLabel(u"As músicas abaixo serão exportadas. "_s, this);
    lblTitulo->setObjectName(u"lblTitulo"_s);
    lblTitulo->setGeometry(twipsRect(720, 240, 8415, 435));
    QPalette darkGrey = lblTitulo->palette();
    darkGrey.setColor(QPalette::WindowText, windowsColour(0x404040));
    lblTitulo->setPalette(darkGrey);

    lstExportar = new SongListView(this);
    lstExportar->setObjectName(u"lstExportar"_s);
    lstExportar->setGeometry(twipsRect(120, 1140, 11775, 6435));
    lstExportar->setSortable(false);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(u"ProgressBar"_s);
    ProgressBar->setGeometry(twipsRect(120, 7800, 3975, 255));
    ProgressBar->setRange(0, 100);
    ProgressBar->hide();

    chkArquivo = new QCheckBox(u"Gerar um único arquivo para todas as músicas"_s, this);
    chkArquivo->setObjectName(u"chkArquivo"_s);
    chkArquivo->setGeometry(twipsRect(4320, 7800, 4335, 255));
    chkArquivo->setChecked(true);

    cmdExportar = button(this, u"cmdExportar"_s, u"&Exportar"_s, QRect(8820, 7740, 1455, 375));
    cmdExportar->setDefault(true);
    cmdCancelar = button(this, u"cmdCancelar"_s, u"&Fechar"_s, QRect(10440, 7740, 1455, 375));
    connect(cmdExportar, &QPushButton::clicked, this, guard([this] { cmdExportar_Click(); }));
    connect(cmdCancelar, &QPushButton::clicked, this, guard([this] { cmdCancelar_Click(); }));
}

void frmExportar::Inicializa(const QString& MusicasExportar) {
    m_principal->Preenche_Musicas(exportListStatement(MusicasExportar), lstExportar);
    lblTitulo->setText(u"A(s) "_s + QString::number(lstExportar->rowCount()) +
                       u" música(s) abaixo serão exportadas."_s);
    Ids_Exportacao = MusicasExportar;
}

void frmExportar::cmdExportar_Click() {
    // 1. The target; a cancelled choice leaves the dialog as it was.
    ExportTarget target;
    target.oneFile = chkArquivo->isChecked();
    if (target.oneFile) {
        target.file = QDir::toNativeSeparators(prompt().saveFile(
            u"Salvar Arquivo"_s, u"Arquivo do Melvora (*.mvr)"_s, QString(), u"mvr"_s));
        // exportSongs uses only the file in this mode; the folder is filled so that one emptiness
        // test below covers both kinds of choice.
        target.folder = folderOf(target.file);
    } else {
        target.folder = withClosingSeparator(
            QDir::toNativeSeparators(prompt().browseFolder(u"Selecione a pasta destino"_s)));
    }
    // 2.
    if (target.folder.isEmpty())
        return;
    // 3-6. The bar is shown only while there are songs being written.
    ExportProgress progress;
    // Not called when no song is found, which matters: a range of 0 to 0 makes a QProgressBar show
    // an endless busy state.
    progress.started = [this](int songs) {
        ProgressBar->setRange(0, songs);
        ProgressBar->setValue(0);
        ProgressBar->show();
    };
    progress.advanced = [this](int position) { ProgressBar->setValue(position); };
    progress.finished = [this] { ProgressBar->hide(); };
    try {
        exportSongs(Funcoes::openConnection(), Ids_Exportacao, target, progress);
    } catch (...) {
        // A failure can come before finished is called, so the bar is hidden here; rethrowing
        // skips the success message and the close.
        ProgressBar->hide();
        throw;
    }
    if (target.oneFile)
        msgBox(u"Arquivo gerado com sucesso!\r\nLocal: "_s + target.file, MsgButtons::Ok,
               MsgIcon::Information);
    else
        msgBox(u"Arquivos gerados com sucesso!\r\nLocal: "_s + target.folder, MsgButtons::Ok,
               MsgIcon::Information);
    // 7.
    cmdCancelar_Click();
}

void frmExportar::cmdCancelar_Click() {
    // A finished export ends here too, so the dialog's result is Rejected in either case and does
    // not tell success from cancelling.
    reject();
}

void frmExportar::keyPressEvent(QKeyEvent* event) {
    // Esc goes through the button, and so through its guarded handler; other keys, such as Enter
    // for the default button, keep QDialog's handling.
    if (clickCancelOnEscape(event, cmdCancelar))
        return;
    QDialog::keyPressEvent(event);
}
