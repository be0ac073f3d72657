// The export: the launch and its refusal, the dialog's controls and heading, both modes with
// their dialogs (a cancelled choice keeps the dialog open), the files and names written, the
// success messages and the dialog closing, and the real save dialog's default suffix.
#include "tst_principal_fixture.h"

#include "exchange/exchange_reader.h"
#include "exchange/frm_exportar.h"
#include "platform/widget_prompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>

using namespace Qt::Literals::StringLiterals;

namespace {

// Drives the export dialog against a real main window and a database filled anew for each test,
// then reads the written files back through the exchange reader. Most tests build the dialog
// directly from a list of ids and show it modeless, while the launch test goes through the menu.
// Questions and messages go to the fixture's prompt, which records them and hands back an answer
// queued beforehand, so an answer must be queued before the export button is clicked. Where a real
// modal loop blocks the test, a polling timer set up in advance acts from inside that loop.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the body on the first modal widget of the type once it is shown (inside its exec).
template <typename Widget, typename F> void whenShown(F body) {
    // Must be called before the code that opens the modal widget, since that call does not return
    // until the widget closes. The timer fires inside the widget's own event loop. The body is
    // copied into the timer's handler, so whatever it captures by reference has to outlive the
    // modal call.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, body] {
        if (auto* widget = qobject_cast<Widget*>(QApplication::activeModalWidget());
            widget && widget->isVisible()) {
            // Stopped before the body runs: the body may open a further modal loop, in which a
            // live timer would fire again. The deletion is deferred because this code is running
            // in the timer's own signal.
            poll->stop();
            poll->deleteLater();
            body(widget);
        }
    });
    poll->start();
}

} // namespace

class tst_Exportar : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> f;
    // Belongs to the fixture in f and is set again by init(), so it must not be used once
    // cleanup() has reset f.
    frmPrincipal* w = nullptr;

    // Selects the search results with these ids.
    void select(const QList<double>& ids) {
        // Walks the rows rather than the ids, so the order of the ids makes no difference and an
        // id that is not in the list is passed over. An empty list just clears the selection.
        QItemSelectionModel* selection = f->list()->reportView()->selectionModel();
        selection->clear();
        for (int row = 0; row < f->list()->rowCount(); ++row)
            if (ids.contains(f->list()->tag(row)))
                selection->select(f->list()->model()->index(row, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // A dialog prepared for the songs, shown modeless so the test can click it.
    std::unique_ptr<frmExportar> dialog(const QString& ids) {
        // The caller owns the dialog. As a local of the test it is destroyed before cleanup()
        // resets the fixture with the window it was built on.
        auto d = std::make_unique<frmExportar>(w);
        d->Inicializa(ids);
        d->show();
        return d;
    }
    QString folder(const QString& name) const {
        const QString path = QDir(f->db.folder()).filePath(name);
        QDir().mkpath(path);
        return path;
    }

private slots:
    void init() {
        f = std::make_unique<MainWindowFixture>();
        // The songs go in before loadAndSearch() so that its search finds them. Song 40 gets no
        // row in TEMA_MUSICA and is missing from the results: seven songs are stored and six rows
        // are listed.
        f->db.exec(u"INSERT INTO MUSICA (ID, TITULO, REFERENCIA, MUSICA, MUSICA2, TOM, VARIACAO, "
                   u"CATEGORIA) VALUES (12, 'Aurora', 'Banda', 'C', '', 'G', 'm', 1), (34, "
                   u"'Brisa & Mar', 'Coral', 'D', 'E', 'D', '', 2), (40, 'Sem tema aqui', 'R', "
                   u"'x', '', 'C', '', 1);"
                   u"INSERT INTO TEMA_MUSICA (ID_MUSICA, ID_TEMA) VALUES (12, 1), (12, 2), "
                   u"(34, 2);"_s);
        // These titles exercise the file names in oneFilePerSong(): characters that a name can't
        // hold, the same title twice, and an empty title.
        f->db.addSong(u"Um dois? / tres"_s);
        f->db.addSong(u"Hino"_s, u"A"_s);
        f->db.addSong(u"Hino"_s, u"B"_s);
        f->db.addSong(u""_s, u"Sem título"_s);
        w = f->loadAndSearch();
        QVERIFY(w);
    }
    void cleanup() { f.reset(); }

    void refusalWithoutSelection() {
        w->mnuExportar->trigger();
        QCOMPARE(f->prompt.messages(),
                 QStringList{u"Marque as músicas da lista que você deseja exportar."_s});
        QCOMPARE(f->prompt.calls().first().icon, MsgIcon::Information);
        QCOMPARE(f->prompt.calls().first().title, u"Melvora"_s);
    }

    void selectionIdsEachFollowedByAComma() {
        select({34, 12});
        // The last id has its comma too, and the dialog's Inicializa() is given ids in this same
        // form.
        QCOMPARE(w->Musicas_Selecionadas(), u"12,34,"_s);
        select({});
        QCOMPARE(w->Musicas_Selecionadas(), QString());
    }

    void launchOpensTheDialogOnTheSelection() {
        // The selection is read from the search panel while another panel is shown.
        select({12, 34});
        w->mnuCadastro->trigger();
        // Shows that the handler really ran; without it the test would pass even if no dialog had
        // opened.
        bool checked = false;
        whenShown<frmExportar>([&](frmExportar* d) {
            checked = true;
            QCOMPARE(d->windowTitle(), u"Exportar"_s);
            QCOMPARE(d->parentWidget(), w);
            QCOMPARE(d->Ids_Exportacao, u"12,34,"_s);
            QCOMPARE(d->lblTitulo->text(), u"A(s) 2 música(s) abaixo serão exportadas."_s);
            QCOMPARE(d->lstExportar->rowCount(), 2);
            // The main window's own result label takes the dialog's count while the dialog is
            // open, although the search list still has six rows.
            QCOMPARE(w->lblResultado->text(), u"2 Registro(s) Encontrado(s)."_s);
            QVERIFY(d->chkArquivo->isChecked());
            QVERIFY(!d->ProgressBar->isVisible());
            // The dialog has to be closed from in here, as the trigger() below returns only after
            // its modal loop ends.
            QTest::keyClick(d, Qt::Key_Escape);
        });
        w->mnuExportar->trigger();
        QVERIFY(checked);
        QVERIFY(f->prompt.calls().isEmpty());
        // The search results keep their rows.
        QCOMPARE(f->list()->rowCount(), 6);
    }

    void listShowsOnlySongsWithThemes() {
        const auto d = dialog(u"12,40,"_s);
        // The heading counts the rows listed, not the ids given: two ids go in, song 40 has no
        // theme, and the text says 1. The export itself still writes such a song, as
        // oneFileForAllSongs() checks.
        QCOMPARE(d->lstExportar->rowCount(), 1);
        QCOMPARE(d->lstExportar->tag(0), 12.0);
        QCOMPARE(d->lblTitulo->text(), u"A(s) 1 música(s) abaixo serão exportadas."_s);
    }

    void controls() {
        // Inicializa() is not called, so the heading is still its initial text without a count.
        frmExportar d(w);
        QCOMPARE(d.size(), QSize(801, 549));
        QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(d.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(d.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(d.lblTitulo->text(), u"As músicas abaixo serão exportadas. "_s);
        QCOMPARE(d.Label2->geometry(), QRect(0, 0, 809, 57));
        QCOMPARE(d.Label2->palette().color(QPalette::Window), QColor(Qt::white));
        QVERIFY(d.Label2->autoFillBackground());
        QCOMPARE(d.Image1->geometry(), QRect(16, 20, 16, 16));
        QVERIFY(!d.Image1->pixmap().isNull());
        QCOMPARE(d.lstExportar->geometry(), QRect(8, 76, 785, 429));
        const SongListModel* model = d.lstExportar->model();
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), u"Título"_s);
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), u"Referência"_s);
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), u"Temas"_s);
        QCOMPARE(d.ProgressBar->minimum(), 0);
        QCOMPARE(d.ProgressBar->maximum(), 100);
        // The dialog is never shown here, so isVisible() would be false for every child;
        // isHidden() tells that the bar itself was hidden.
        QVERIFY(d.ProgressBar->isHidden());
        QCOMPARE(d.chkArquivo->text(), u"Gerar um único arquivo para todas as músicas"_s);
        QVERIFY(d.chkArquivo->isChecked());
        QCOMPARE(d.cmdExportar->text(), u"&Exportar"_s);
        QVERIFY(d.cmdExportar->isDefault());
        QCOMPARE(d.cmdExportar->geometry(), QRect(588, 516, 97, 25));
        QCOMPARE(d.cmdCancelar->text(), u"&Fechar"_s);
        QCOMPARE(d.cmdCancelar->geometry(), QRect(696, 516, 97, 25));
    }

    // The list is not sorted by its headers: a click on one changes neither the arrow nor the
    // rows.
    void headerClicksSortNothing() {
        const auto d = dialog(u"12,34,"_s);
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        QHeaderView* header = d->lstExportar->reportView()->header();
        const int section = header->sortIndicatorSection();
        const Qt::SortOrder order = header->sortIndicatorOrder();
        const QList<double> tags{d->lstExportar->tag(0), d->lstExportar->tag(1)};
        QVERIFY(!header->isSortIndicatorShown());
        // Column 0 is clicked twice because the rows already stand in title order, Aurora then
        // Brisa & Mar. An ascending sort would change nothing, and only a second click, turning it
        // to descending, would swap them.
        for (int column : {0, 0, 1, 2}) {
            MainWindowFixture::clickHeader(d->lstExportar, column);
            QVERIFY(!header->isSortIndicatorShown());
            QCOMPARE(header->sortIndicatorSection(), section);
            QCOMPARE(header->sortIndicatorOrder(), order);
            QCOMPARE((QList<double>{d->lstExportar->tag(0), d->lstExportar->tag(1)}), tags);
        }
    }

    void closeWritesNothing() {
        const auto d = dialog(u"12,"_s);
        d->cmdCancelar->click();
        QVERIFY(!d->isVisible());
        QVERIFY(f->prompt.calls().isEmpty());
    }

    void cancelledChoiceKeepsTheDialogOpen_data() {
        QTest::addColumn<bool>("oneFile");
        QTest::newRow("save dialog") << true;
        QTest::newRow("folder browser") << false;
    }
    void cancelledChoiceKeepsTheDialogOpen() {
        QFETCH(bool, oneFile);
        const auto d = dialog(u"12,34,"_s);
        d->chkArquivo->setChecked(oneFile);
        // No answer has been queued, so the prompt reports the choice as cancelled in both modes.
        d->cmdExportar->click();
        QVERIFY(d->isVisible());
        QCOMPARE(f->prompt.calls().size(), 1);
        const PromptCall& call = f->prompt.calls().first();
        if (oneFile) {
            QCOMPARE(call.kind, PromptCall::SaveFile);
            QCOMPARE(call.text, u"Salvar Arquivo"_s);
            // For a save question the recorded title holds the file filter and the text holds the
            // caption.
            QCOMPARE(call.title, u"Arquivo do Melvora (*.mvr)"_s);
            QCOMPARE(call.defaultAnswer, QString());
            QCOMPARE(call.defaultSuffix, u"mvr"_s);
        } else {
            QCOMPARE(call.kind, PromptCall::BrowseFolder);
            QCOMPARE(call.text, u"Selecione a pasta destino"_s);
        }
        QVERIFY(!d->ProgressBar->isVisible());
        // A second "Exportar" asks again.
        d->cmdExportar->click();
        QCOMPARE(f->prompt.calls().size(), 2);
        QVERIFY(d->isVisible());
        QStringList written = QDir(f->db.folder()).entryList({u"*.mvr"_s}, QDir::Files);
        QVERIFY(written.isEmpty());
    }

    void oneFileForAllSongs() {
        // A bare name gets ".mvr"; an earlier, longer file of that name is replaced whole.
        const QString target = QDir(f->db.folder()).filePath(u"exportadas.mvr"_s);
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Far longer than the export, so if the file were not cut to its new length the leftover
        // bytes would break the check on its ending.
        old.write(QByteArray(100000, 'x'));
        old.close();
        const auto d = dialog(u"12,34,40,"_s);
        QSignalSpy progress(d->ProgressBar, &QProgressBar::valueChanged);
        int maximum = 0;
        bool barShown = false;
        // Samples the bar while the export runs, because it is hidden again by the time click()
        // returns.
        connect(d->ProgressBar, &QProgressBar::valueChanged, [&] {
            maximum = d->ProgressBar->maximum();
            barShown = barShown || d->ProgressBar->isVisible();
        });
        f->prompt.answerText(QDir(f->db.folder()).filePath(u"exportadas"_s));
        d->cmdExportar->click();

        QCOMPARE(f->prompt.messages(), QStringList{u"Arquivo gerado com sucesso!\r\nLocal: "_s +
                                                   QDir::toNativeSeparators(target)});
        QCOMPARE(f->prompt.calls().last().icon, MsgIcon::Information);
        QVERIFY(!d->isVisible());
        // A successful export still leaves the result at Rejected, so the result does not tell
        // success from cancelling.
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QVERIFY(barShown);
        // One step for each id, song 40 included, though the list shows only two rows.
        QCOMPARE(maximum, 3);
        QCOMPARE(progress.last().first().toInt(), 3);
        QVERIFY(!d->ProgressBar->isVisible());

        const QByteArray bytes = readFile(target);
        QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>\r\n<musicas>\r\n"
                                 "   <musica>\r\n"));
        QVERIFY(bytes.endsWith("   </musica>\r\n</musicas>"));
        const auto songs = readExchangeFile(bytes);
        QVERIFY(songs);
        QCOMPARE(songs->size(), 3);
        QCOMPARE(songs->at(1).titulo, u"Brisa & Mar"_s);
        // The song without themes is written too, with an empty "temas".
        QCOMPARE(songs->at(2).titulo, u"Sem tema aqui"_s);
        QCOMPARE(songs->at(2).temas, QStringList());
        QCOMPARE(songs->at(0).temas, (QStringList{u"Adoração"_s, u"Louvor"_s}));
    }

    void oneFilePerSong_data() {
        QTest::addColumn<QString>("suffix"); // after the folder the browser gives
        // Both forms of the folder must lead to the same files and to a message that ends in
        // exactly one separator.
        QTest::newRow("folder without a closing separator") << QString();
        QTest::newRow("folder with one") << u"/"_s;
    }
    void oneFilePerSong() {
        QFETCH(QString, suffix);
        const QString target = folder(u"destino"_s);
        QString ids;
        for (int row = 0; row < f->list()->rowCount(); ++row)
            ids += QString::number(f->list()->tag(row)) + u',';
        const auto d = dialog(ids);
        d->chkArquivo->setChecked(false);
        f->prompt.answerText(target + suffix);
        d->cmdExportar->click();

        QCOMPARE(f->prompt.messages(),
                 QStringList{u"Arquivos gerados com sucesso!\r\nLocal: "_s +
                             QDir::toNativeSeparators(target) + QDir::separator()});
        QVERIFY(!d->isVisible());
        QStringList written = QDir(target).entryList(QDir::Files);
        written.sort();
        // Spaces become underscores and "?" and "/" are dropped, so "Um dois? / tres" keeps two
        // underscores in a row. The second Hino gets "_2" instead of overwriting the first, and
        // the empty title still gets a name.
        QCOMPARE(written,
                 (QStringList{u"Aurora.mvr"_s, u"Brisa_&_Mar.mvr"_s, u"Hino.mvr"_s, u"Hino_2.mvr"_s,
                              u"Sem_Título.mvr"_s, u"Um_dois__tres.mvr"_s}));
        // Each file holds its one song.
        const auto hino = readExchangeFile(readFile(QDir(target).filePath(u"Hino_2.mvr"_s)));
        QVERIFY(hino);
        QCOMPARE(hino->size(), 1);
        QCOMPARE(hino->first().referencia, u"B"_s);
        QVERIFY(readFile(QDir(target).filePath(u"Aurora.mvr"_s)).endsWith("</musicas>"));
    }

    void writesOnlyTheChosenSongs_data() {
        QTest::addColumn<bool>("oneFile");
        QTest::newRow("one file") << true;
        QTest::newRow("one file per song") << false;
    }
    void writesOnlyTheChosenSongs() {
        // The catalogue holds a song with the id 1, with a theme, that is not chosen.
        QFETCH(bool, oneFile);
        // Id 1 is also the first digit of 12, so matching the ids as loose text would bring this
        // song in.
        f->db.exec(u"INSERT INTO MUSICA (ID, TITULO, REFERENCIA, MUSICA, MUSICA2, TOM, VARIACAO, "
                   u"CATEGORIA) VALUES (1, 'Primeira', 'R', 'C', '', 'C', '', 1);"
                   u"INSERT INTO TEMA_MUSICA (ID_MUSICA, ID_TEMA) VALUES (1, 1);"_s);
        const auto d = dialog(u"12,34,"_s);
        QCOMPARE(d->lstExportar->rowCount(), 2);
        QCOMPARE((QList<double>{d->lstExportar->tag(0), d->lstExportar->tag(1)}),
                 (QList<double>{12, 34}));
        const QString target = folder(u"escolhidas"_s);
        d->chkArquivo->setChecked(oneFile);
        // The queued answer must suit the mode: a file path for the save question, a folder for
        // the browser.
        f->prompt.answerText(oneFile ? QDir(target).filePath(u"escolhidas.mvr"_s) : target);
        d->cmdExportar->click();
        QVERIFY(!d->isVisible());

        QStringList titles;
        for (const QString& name : QDir(target).entryList(QDir::Files, QDir::Name)) {
            const auto songs = readExchangeFile(readFile(QDir(target).filePath(name)));
            QVERIFY(songs);
            for (const ExchangeSong& song : *songs)
                titles.append(song.titulo);
        }
        titles.sort();
        QCOMPARE(titles, (QStringList{u"Aurora"_s, u"Brisa & Mar"_s}));
    }

    void failedWriteKeepsTheDialogOpen() {
        const auto d = dialog(u"12,34,"_s);
        // The folders falta/pasta do not exist, so the file can't be created.
        f->prompt.answerText(QDir(f->db.folder()).filePath(u"falta/pasta/x.mvr"_s));
        d->cmdExportar->click();
        QVERIFY(d->isVisible());
        QVERIFY(!d->ProgressBar->isVisible());
        // Only the absence of the success text is checked, not the wording of the failure.
        const QStringList messages = f->prompt.messages();
        QCOMPARE(messages.size(), 1);
        QVERIFY(!messages.first().contains(u"sucesso"_s));
    }

    void realSaveDialogAddsTheSuffixBeforeItsQuestion() {
        // An existing "nome.mvr": typing "nome" makes the dialog ask about replacing that file.
        const QString dir = folder(u"dialogo"_s);
        QFile existing(QDir(dir).filePath(u"nome.mvr"_s));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        QString question;
        whenShown<QFileDialog>([&](QFileDialog* dialog) {
            dialog->setDirectory(dir);
            auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
            QVERIFY(name);
            name->setText(u"nome"_s);
            // Set up before the dialog is accepted, since the question opens a second modal loop
            // inside that call.
            whenShown<QMessageBox>([&](QMessageBox* box) {
                question = box->text();
                box->button(QMessageBox::Yes)->click();
            });
            // Called by name because accept() is protected in QFileDialog.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        WidgetPrompt real;
        const QString chosen = real.saveFile(u"Salvar Arquivo"_s, u"Arquivo do Melvora (*.mvr)"_s,
                                             QString(), u"mvr"_s);
        QCOMPARE(QDir::toNativeSeparators(chosen),
                 QDir::toNativeSeparators(QDir(dir).filePath(u"nome.mvr"_s)));
        // With the suffix added only after the check, "nome" would match no file, no question
        // would appear and this string would stay empty.
        QVERIFY2(question.contains(u"nome.mvr"_s), qPrintable(question));
    }
};

QTEST_MAIN(tst_Exportar)
#include "tst_exportar.moc"
