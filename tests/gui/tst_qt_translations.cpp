// Qt's own dialogs speak Portuguese once the program has loaded Qt's translations.
#include "startup/funcoes.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Installs Qt's Brazilian Portuguese catalogue through Funcoes::installQtTranslations, then builds
// file dialogs and a message box and reads their texts back. The install comes first because these
// dialogs look their texts up while they are built. Where the catalogue is absent, the check ends
// after testing the return value.
class tst_QtTranslations : public QObject {
    Q_OBJECT

private slots:
    void qtDialogsSpeakPortuguese() {
        const QString file =
            QLibraryInfo::path(QLibraryInfo::TranslationsPath) + u"/qtbase_pt_BR.qm"_s;
        const bool installed = QFile::exists(file);
        // Compared before the skip, so the return value is tested both ways: true with the
        // catalogue on disk, false without it.
        QCOMPARE(Funcoes::installQtTranslations(), installed);
        if (!installed)
            QSKIP("Qt's Portuguese translations are not installed (scripts/deps.sh installs them)");

        QFileDialog open(nullptr, u"Importar"_s);
        // A native dialog is drawn by the platform and would leave no QDialogButtonBox child to
        // find.
        open.setOption(QFileDialog::DontUseNativeDialog);
        open.setAcceptMode(QFileDialog::AcceptOpen);
        auto* buttons = open.findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        QCOMPARE(buttons->button(QDialogButtonBox::Open)->text(), u"&Abrir"_s);
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), u"Cancelar"_s);

        QFileDialog save(nullptr, u"Exportar"_s);
        save.setOption(QFileDialog::DontUseNativeDialog);
        save.setAcceptMode(QFileDialog::AcceptSave);
        // The pointer is taken again because the save dialog has its own button box.
        buttons = save.findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        QCOMPARE(buttons->button(QDialogButtonBox::Save)->text(), u"&Salvar"_s);

        // What a file dialog says when the name typed names no file.
        QCOMPARE(QCoreApplication::translate(
                     "QFileDialog",
                     "%1\nFile not found.\nPlease verify the correct file name was given."),
                 u"%1\nArquivo não encontrado.\nVerifique se foi indicado um nome correto para o "
                 "arquivo."_s);

        QMessageBox box;
        box.setStandardButtons(QMessageBox::Close);
        QCOMPARE(box.button(QMessageBox::Close)->text(), u"Fechar"_s);
    }
};

QTEST_MAIN(tst_QtTranslations)
#include "tst_qt_translations.moc"
