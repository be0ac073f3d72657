// The registration panel's buttons: "Salvar" (validation, the statements of an insert and an
// update, all or nothing), "Igualar e Salvar", "Novo", "Excluir" and "Visualizar".
#include "tst_cadastro_support.h"

#include "platform/clickable_label.h"

#include <QTextBlock>
#include <QTextDocument>

using namespace Qt::Literals::StringLiterals;

// Each test starts from an empty song table, fills the panel by typing or by
// Inicializa_Cadastro(), and presses a button. A StatementLog on the program's connection records
// the SQL that the button causes, while f->db looks at the stored result.
class tst_CadastroSalvar : public QObject {
    Q_OBJECT

    std::unique_ptr<PanelFixture> f;

    // Types a whole new song into the empty form.
    void typeSong(frmPrincipal* w, const QString& titulo, const QString& referencia,
                  const QStringList& versao1, const QStringList& versao2 = {}) {
        // Fields are focused before typing, as a user would do it. Empty texts are allowed and
        // leave their field empty, which the validation tests rely on.
        w->txtCadTitulo->setFocus();
        typeText(w->txtCadTitulo, titulo);
        w->txtCadReferencia->setFocus();
        typeText(w->txtCadReferencia, referencia);
        f->click(w->lblMostraMusica[0]);
        w->txtCadLetra[0]->setFocus();
        PanelFixture::typeLines(w->txtCadLetra[0], versao1);
        // Without a second version its tab is not touched and the panel stays on version 1. With
        // one, the panel is left on version 2, so callers that need version 1 click its label
        // again.
        if (!versao2.isEmpty()) {
            f->click(w->lblMostraMusica[1]);
            w->txtCadLetra[1]->setFocus();
            PanelFixture::typeLines(w->txtCadLetra[1], versao2);
        }
    }
    // Reads the newest song's ID, which is the highest one as long as the test has added songs and
    // deleted none.
    int lastId() const { return f->db.scalar(u"SELECT MAX(ID) FROM MUSICA"_s).toInt(); }

private slots:
    void init() { f = std::make_unique<PanelFixture>(); }
    void cleanup() { f.reset(); }

    void validation_data() {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("versao1");
        QTest::addColumn<QString>("versao2");
        QTest::addColumn<bool>("tema");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // All fields are empty here, so this row also proves that the title is checked before the
        // others. The next three rows each lack one thing.
        QTest::newRow("title first") << QString() << QString() << QString() << QString() << false
                                     << u"Preencha o Título da música."_s << u"txtCadTitulo"_s;
        QTest::newRow("reference, with its spelling")
            << u"Aurora"_s << QString() << u"Letra"_s << QString() << true
            << u"Preencha a Refrência da música."_s << u"txtCadReferencia"_s;
        QTest::newRow("version 1, even with version 2")
            << u"Aurora"_s << u"Coral"_s << QString() << u"Outra"_s << true
            << u"Preencha a Letra e Cifra da música."_s << u"txtCadLetra0"_s;
        QTest::newRow("no theme ticked")
            << u"Aurora"_s << u"Coral"_s << u"Letra"_s << QString() << false
            << u"Selecione pelo menos um Tema para a música."_s << u"lstCadTema"_s;
    }
    void validation() {
        QFETCH(QString, titulo);
        QFETCH(QString, referencia);
        QFETCH(QString, versao1);
        QFETCH(QString, versao2);
        QFETCH(bool, tema);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        typeSong(w, titulo, referencia, {versao1},
                 versao2.isEmpty() ? QStringList{} : QStringList{versao2});
        // Typing a second version leaves its tab open. Going back to version 1 keeps this test
        // apart from version1MessageWhileVersion2IsShown(), where the save itself has to switch.
        f->click(w->lblMostraMusica[0]);
        if (tema)
            f->tick(u"Louvor"_s);
        // Parks the focus on a field that no message points to, so that the later focus check can
        // pass only if the save moved it.
        w->cmbCadCategoria->setFocus();
        // Started after the form is filled, so it holds nothing but what the click causes.
        StatementLog log(Funcoes::Conexao->handle());
        f->click(w->cmdCadSalvar);
        QCOMPARE(f->prompt.calls().size(), 1);
        const PromptCall& call = f->prompt.calls().first();
        QCOMPARE(call.text, message);
        QCOMPARE(call.title, u"Melvora"_s);
        QCOMPARE(call.icon, MsgIcon::Exclamation);
        QCOMPARE(call.buttons, MsgButtons::Ok);
        // Compared by object name, which lets a data row name its widget as plain text; the first
        // lyrics box is "txtCadLetra0".
        QCOMPARE(w->focusWidget()->objectName(), focus);
        // A refusal comes before the database is touched: not even a BEGIN is sent.
        QVERIFY(log.statements.isEmpty());
        QCOMPARE(f->count(u"MUSICA"_s), u"0"_s);
        QCOMPARE(w->txtCadTitulo->Tag, u"0"_s);
    }

    void blanksAreContent() {
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        // Two blanks for the title and one for the others pass validation, which refuses empty
        // text but does not trim.
        typeSong(w, u"  "_s, u" "_s, {u" "_s});
        f->tick(u"Natal"_s);
        f->click(w->cmdCadSalvar);
        QCOMPARE(f->prompt.messages(), QStringList{u"Música Cadastrada com Sucesso!"_s});
        const int id = lastId();
        QCOMPARE(f->stored(id, u"TITULO"_s), u"  "_s);
        QCOMPARE(f->stored(id, u"REFERENCIA"_s), u" "_s);
        QCOMPARE(f->stored(id, u"MUSICA"_s), u" "_s);
        // The second version was left empty, so it is stored as a copy of the first, here the
        // single blank.
        QCOMPARE(f->stored(id, u"MUSICA2"_s), u" "_s);
    }

    void placeholderRowIsNoTheme() {
        // Has to happen before the panel opens, because the theme list is filled from this table.
        f->db.exec(u"DELETE FROM TEMA"_s);
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        QCOMPARE(f->themes(), QStringList{u"Não há dados a serem mostrados."_s});
        typeSong(w, u"Aurora"_s, u"Coral"_s, {u"Letra"_s});
        // The placeholder can be selected like a theme, so the save must not take a selected row
        // as proof that a theme was chosen.
        f->clickRow(w->lstCadTema, 0);
        QVERIFY(w->lstCadTema->isSelected(0));
        f->click(w->cmdCadSalvar);
        QCOMPARE(f->prompt.messages(),
                 QStringList{u"Selecione pelo menos um Tema para a música."_s});
        QCOMPARE(f->count(u"MUSICA"_s), u"0"_s);
    }

    void version1MessageWhileVersion2IsShown() {
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        // A non-empty second version leaves its tab open, so the box that the message is about is
        // hidden when the save starts.
        typeSong(w, u"Aurora"_s, u"Coral"_s, {QString()}, {u"Só a dois"_s});
        f->tick(u"Louvor"_s);
        QVERIFY(w->txtCadLetra[0]->isHidden());
        bool stillOnVersion2 = false;
        // Runs while the message is up and notes which box is hidden at that moment. The result is
        // carried out in a flag because QVERIFY in here would leave the lambda, not the test.
        f->prompt.onCall = [&](const PromptCall&) {
            stillOnVersion2 = w->txtCadLetra[0]->isHidden();
        };
        f->click(w->cmdCadSalvar);
        QCOMPARE(f->prompt.messages(), QStringList{u"Preencha a Letra e Cifra da música."_s});
        // After the message, version 1 is shown as its tab would show it, and focused.
        QVERIFY(stillOnVersion2);
        QVERIFY(!w->txtCadLetra[0]->isHidden());
        QVERIFY(w->txtCadLetra[1]->isHidden());
        // The label of the shown version has its own text colour, so this checks that the tab was
        // switched along with the box.
        QCOMPARE(w->lblMostraMusica[0]->palette().color(QPalette::WindowText),
                 QColor(255, 255, 128));
        QCOMPARE(w->focusWidget(), w->txtCadLetra[0]);
        // Switching back must not cost the text typed in the other version.
        QCOMPARE(w->txtCadLetra[1]->Text(), u"Só a dois"_s);
        QCOMPARE(f->count(u"MUSICA"_s), u"0"_s);
    }

    void newSongSavedTwice() {
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        typeSong(w, u"Aurora"_s, u"Coral"_s, {u"Am  G"_s, u"Quero cantar"_s});
        w->cmbCadTom->setCurrentIndex(9);       // A
        w->cmbCadVariacao->setCurrentIndex(1);  // m
        w->cmbCadCategoria->setCurrentIndex(1); // Secular
        f->tick(u"Natal"_s);
        f->tick(u"Louvor"_s);
        // Taken before the save. If the panel reloaded the song from its stored plain text, the
        // formatting would differ afterwards.
        const QString typedRtf = w->txtCadLetra[0]->TextRTF();
        {
            // The block ends this log before the second save starts its own.
            StatementLog log(Funcoes::Conexao->handle());
            f->click(w->cmdCadSalvar);
            const int id = lastId();
            const QString digits = QString::number(id);
            // The two typed lines are joined by CR LF. The same literal serves both lyrics
            // columns, since no second version was typed.
            const QString text = u"'Am  G\r\nQuero cantar'"_s;
            // The new ID is read back with MAX(ID) to link the themes to the song. That holds
            // because BEGIN IMMEDIATE takes SQLite's write lock at once, so no other connection
            // can insert between the INSERT and the SELECT.
            QCOMPARE(log.statements.mid(0, 6),
                     (QStringList{
                         u"BEGIN IMMEDIATE"_s,
                         u"INSERT INTO MUSICA (TITULO, REFERENCIA, MUSICA, MUSICA2, TOM, VARIACAO, "
                         u"CATEGORIA)  VALUES ('Aurora', 'Coral', "_s +
                             text + u", "_s + text + u", 'A', 'm', 2)"_s,
                         u"SELECT MAX(ID) AS ID FROM MUSICA"_s,
                         // The themes from the top of the list: Louvor, then Natal.
                         u"INSERT INTO TEMA_MUSICA (ID_MUSICA, ID_TEMA)  VALUES ("_s + digits +
                             u", 2)"_s,
                         u"INSERT INTO TEMA_MUSICA (ID_MUSICA, ID_TEMA)  VALUES ("_s + digits +
                             u", 3)"_s,
                         u"COMMIT"_s}));
            QCOMPARE(f->prompt.calls().size(), 1);
            QCOMPARE(f->prompt.calls().first().text, u"Música Cadastrada com Sucesso!"_s);
            QCOMPARE(f->prompt.calls().first().icon, MsgIcon::Information);
            // The Tag now holds the new ID. This is what turns the next save into an update
            // instead of a second insert.
            QCOMPARE(w->txtCadTitulo->Tag, digits);
            QVERIFY(w->cmdVisualizar->isEnabled());
            QVERIFY(w->cmdExcluir->isEnabled());
            // The search ran again and lists the new song.
            QVERIFY(log.statements.size() > 6);
            QVERIFY(log.statements[6].startsWith(u"SELECT DISTINCT MUSICA.ID"_s));
            QCOMPARE(f->tags(), QList<double>{double(id)});
            // The list shows the title with key and variation put together: 'A' and 'm' give
            // "(Am)".
            QCOMPARE(f->column(), QStringList{u"Aurora (Am)"_s});
        }
        // The panel is neither cleared nor rendered again: the typed text keeps its format.
        QCOMPARE(w->txtCadLetra[0]->TextRTF(), typedRtf);
        QCOMPARE(w->txtCadTitulo->text(), u"Aurora"_s);

        const int id = lastId();
        w->txtCadTitulo->setFocus();
        // Typing continues at the end of the title, which becomes "Aurora nova".
        typeText(w->txtCadTitulo, u" nova"_s);
        f->prompt.clear();
        StatementLog log(Funcoes::Conexao->handle());
        f->click(w->cmdCadSalvar);
        const QString digits = QString::number(id);
        const QString text = u"'Am  G\r\nQuero cantar'"_s;
        // The theme links are deleted and inserted anew instead of being compared. The ID is
        // written behind a 0, so song 1 gives "WHERE ID = 01", which SQLite reads as the same
        // number.
        QCOMPARE(
            log.statements.mid(0, 6),
            (QStringList{
                u"BEGIN IMMEDIATE"_s,
                u"UPDATE MUSICA SET TITULO = 'Aurora nova', REFERENCIA = 'Coral', "
                u"MUSICA = "_s +
                    text + u", MUSICA2 = "_s + text +
                    u", TOM = 'A', VARIACAO = 'm', CATEGORIA = 2 WHERE ID = 0"_s + digits,
                u"DELETE FROM TEMA_MUSICA WHERE ID_MUSICA = 0"_s + digits,
                u"INSERT INTO TEMA_MUSICA (ID_MUSICA, ID_TEMA)  VALUES ("_s + digits + u", 2)"_s,
                u"INSERT INTO TEMA_MUSICA (ID_MUSICA, ID_TEMA)  VALUES ("_s + digits + u", 3)"_s,
                u"COMMIT"_s}));
        QCOMPARE(f->prompt.messages(), QStringList{u"Música Atualizada com Sucesso!"_s});
        QCOMPARE(f->prompt.calls().first().icon, MsgIcon::Information);
        // One song after two saves: the second changed the row and did not add another.
        QCOMPARE(f->count(u"MUSICA"_s), u"1"_s);
        QCOMPARE(f->stored(id, u"TITULO"_s), u"Aurora nova"_s);
        QCOMPARE(f->storedThemes(id), u"2,3"_s);
        QCOMPARE(f->column(), QStringList{u"Aurora nova (Am)"_s});
    }

    void failingThemeInsertRollsTheSaveBack() {
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        // The trigger refuses theme 3, Natal. Louvor, theme 2, comes earlier in the list, so by
        // the time of the failure the song and one theme link are already inserted and the
        // rollback has both to undo.
        f->db.exec(u"CREATE TRIGGER refuse_natal BEFORE INSERT ON TEMA_MUSICA "
                   u"WHEN NEW.ID_TEMA = 3 BEGIN SELECT RAISE(ABORT, 'tema recusado'); END"_s);
        typeSong(w, u"Aurora"_s, u"Coral"_s, {u"Letra"_s});
        f->tick(u"Louvor"_s);
        f->tick(u"Natal"_s);
        f->click(w->cmdCadSalvar);
        QCOMPARE(f->prompt.calls().size(), 1);
        QVERIFY(f->prompt.calls().first().text.contains(u"tema recusado"_s));
        QCOMPARE(f->prompt.calls().first().icon, MsgIcon::Critical);
        QCOMPARE(f->count(u"MUSICA"_s), u"0"_s);
        QCOMPARE(f->count(u"TEMA_MUSICA"_s), u"0"_s);
        // The Tag must stay "0". Holding the ID of the rolled-back song would make the next save
        // update a row that does not exist.
        QCOMPARE(w->txtCadTitulo->Tag, u"0"_s);
        QVERIFY(!w->cmdExcluir->isEnabled());
        // An open transaction would block the next BEGIN, as SQLite does not nest them.
        QVERIFY(!Funcoes::Conexao->inTransaction());

        // The next save inserts the song once.
        f->tick(u"Natal"_s);
        f->prompt.clear();
        // The second tick on Natal took its mark off, so Louvor alone is inserted and the trigger,
        // still in place, has nothing to refuse.
        f->click(w->cmdCadSalvar);
        QCOMPARE(f->prompt.messages(), QStringList{u"Música Cadastrada com Sucesso!"_s});
        QCOMPARE(f->count(u"MUSICA"_s), u"1"_s);
        QCOMPARE(f->storedThemes(lastId()), u"2"_s);
    }

    void failingUpdateKeepsTheStoredSong() {
        // Stored with themes 1 and 2, so a half-finished update would show in the theme links as
        // well as in the title.
        const int id = f->db.addSong(u"Aurora"_s, u"Coral"_s, u"Letra"_s, QString(), u"C"_s,
                                     QString(), 1, {1, 2});
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        w->Inicializa_Cadastro(id);
        // An update deletes the old links before it inserts the ticked ones. When the trigger
        // raises the error, the new title is written and the old links are gone, and the rollback
        // has to bring back both.
        f->db.exec(u"CREATE TRIGGER refuse_natal BEFORE INSERT ON TEMA_MUSICA "
                   u"WHEN NEW.ID_TEMA = 3 BEGIN SELECT RAISE(ABORT, 'tema recusado'); END"_s);
        w->txtCadTitulo->setFocus();
        typeText(w->txtCadTitulo, u" nova"_s);
        f->tick(u"Natal"_s);
        f->click(w->cmdCadSalvar);
        QCOMPARE(f->prompt.calls().size(), 1);
        QCOMPARE(f->prompt.calls().first().icon, MsgIcon::Critical);
        QCOMPARE(f->stored(id, u"TITULO"_s), u"Aurora"_s);
        // Themes 1 and 2 are linked again although the save had already deleted those links.
        QCOMPARE(f->storedThemes(id), u"1,2"_s);
    }

    void songDeletedMeanwhileIsNoSuccess() {
        const int id = f->db.addSong(u"Aurora"_s, u"Coral"_s, u"Letra"_s, QString(), u"C"_s,
                                     QString(), 1, {1, 2});
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        w->Inicializa_Cadastro(id);
        w->txtCadTitulo->setFocus();
        typeText(w->txtCadTitulo, u" nova"_s);
        f->tick(u"Natal"_s);
        // Taken after the extra tick, so it describes the edited form and not the loaded song.
        const QStringList ticked = f->ticked();
        // Another program deletes the song while it is being edited.
        f->db.exec(u"DELETE FROM TEMA_MUSICA; DELETE FROM MUSICA"_s);
        // For SQL an UPDATE that matches no row is no error, so the save has to notice by itself
        // that the song is gone.
        f->click(w->cmdCadSalvar);
        QCOMPARE(f->prompt.messages(), QStringList{u"A música não existe mais no catálogo."_s});
        QCOMPARE(f->prompt.calls().first().icon, MsgIcon::Critical);
        QCOMPARE(f->count(u"MUSICA"_s), u"0"_s);
        // No link may be left behind for the missing song, so the attempt must end before the
        // theme inserts or be rolled back with them.
        QCOMPARE(f->count(u"TEMA_MUSICA"_s), u"0"_s);
        QVERIFY(!Funcoes::Conexao->inTransaction());
        // The form as it was.
        QCOMPARE(w->txtCadTitulo->text(), u"Aurora nova"_s);
        // The form keeps the old ID and the typed text, so the user does not lose the work to the
        // failed save.
        QCOMPARE(w->txtCadTitulo->Tag, QString::number(id));
        QCOMPARE(w->txtCadLetra[0]->Text(), u"Letra"_s);
        QCOMPARE(f->ticked(), ticked);
        QVERIFY(w->cmdExcluir->isEnabled());
    }

    void quotesStoredAsTyped() {
        // Inside an SQL literal two quotes stand for one: 'B''' stores B' and '7''M' stores 7'M.
        // The names reach the save through the combo boxes, so these have to be escaped like typed
        // text.
        f->db.exec(u"UPDATE TOM SET NOTA = 'B''' WHERE ID = 12; "
                   u"INSERT INTO VARIACAO (NOMENCLATURA) VALUES ('7''M')"_s);
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        typeSong(w, u"O'Neil"_s, u"d'água"_s, {u"Letra 'um'"_s}, {u"Letra ''dois''"_s});
        w->cmbCadTom->setCurrentIndex(11);
        // Looked up by its text because the row was added just now and its place in the box is not
        // fixed here.
        w->cmbCadVariacao->setCurrentIndex(w->cmbCadVariacao->findText(u"7'M"_s));
        f->tick(u"Louvor"_s);
        StatementLog log(Funcoes::Conexao->handle());
        f->click(w->cmdCadSalvar);
        QCOMPARE(f->prompt.messages(), QStringList{u"Música Cadastrada com Sucesso!"_s});
        // Entry 0 is the BEGIN, so the INSERT is entry 1. Each typed quote is doubled once: the
        // two quotes on either side of dois become four. value() returns an empty string when
        // there is no such entry, so the comparison fails instead of crashing.
        QCOMPARE(log.writes().value(1),
                 u"INSERT INTO MUSICA (TITULO, REFERENCIA, MUSICA, MUSICA2, TOM, VARIACAO, "
                 u"CATEGORIA)  VALUES ('O''Neil', 'd''água', 'Letra ''um''', "
                 u"'Letra ''''dois''''', 'B''', '7''M', 1)"_s);
        const int id = lastId();
        const QList<std::pair<QString, QString>> expected{{u"TITULO"_s, u"O'Neil"_s},
                                                          {u"REFERENCIA"_s, u"d'água"_s},
                                                          {u"MUSICA"_s, u"Letra 'um'"_s},
                                                          {u"MUSICA2"_s, u"Letra ''dois''"_s},
                                                          {u"TOM"_s, u"B'"_s},
                                                          {u"VARIACAO"_s, u"7'M"_s}};
        for (const auto& [column, value] : expected)
            QCOMPARE(f->stored(id, column), value);
        // Loaded again, the names are found and saved as they were.
        w->Inicializa_Cadastro(id);
        // The stored name has to match an entry of the box exactly. A quote left doubled or
        // dropped would leave the entry unfound.
        QCOMPARE(w->cmbCadTom->currentText(), u"B'"_s);
        QCOMPARE(w->cmbCadVariacao->currentText(), u"7'M"_s);
        // This save is an update, so the escaping is checked in that statement too; the values
        // must not gain or lose a quote on the round trip.
        f->click(w->cmdCadSalvar);
        for (const auto& [column, value] : expected)
            QCOMPARE(f->stored(id, column), value);
    }

    void igualarSalvar_data() {
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("versao1");
        QTest::addColumn<QString>("versao2");
        QTest::addColumn<bool>("tema");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("box0");
        QTest::addColumn<QString>("box1");
        QTest::addColumn<QString>("musica2"); // stored, "-" when nothing is stored
        QTest::newRow("version 1 over version 2")
            << 0 << u"Um"_s << u"Dois"_s << true << u"Música Cadastrada com Sucesso!"_s << u"Um"_s
            << u"Um"_s << u"Um"_s;
        QTest::newRow("version 2 over version 1")
            << 1 << u"Um"_s << u"Dois"_s << true << u"Música Cadastrada com Sucesso!"_s << u"Dois"_s
            << u"Dois"_s << u"Dois"_s;
        // The shown second version is empty, so the first is not overwritten and the second box
        // stays empty. The database still gets "Um" twice, because the save stores the first
        // version in place of an empty second.
        QTest::newRow("empty shown version copies nothing")
            << 1 << u"Um"_s << QString() << true << u"Música Cadastrada com Sucesso!"_s << u"Um"_s
            << QString() << u"Um"_s;
        // The copy is made before validation, so both boxes hold "Dois" even though the missing
        // theme stops the save.
        QTest::newRow("copy stays when validation fails")
            << 1 << u"Um"_s << u"Dois"_s << false
            << u"Selecione pelo menos um Tema para a música."_s << u"Dois"_s << u"Dois"_s << u"-"_s;
    }
    void igualarSalvar() {
        QFETCH(int, shown);
        QFETCH(QString, versao1);
        QFETCH(QString, versao2);
        QFETCH(bool, tema);
        QFETCH(QString, message);
        QFETCH(QString, box0);
        QFETCH(QString, box1);
        QFETCH(QString, musica2);
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        typeSong(w, u"Aurora"_s, u"Coral"_s, {versao1},
                 versao2.isEmpty() ? QStringList{} : QStringList{versao2});
        // The version shown at the time of the click is the source of the copy, whichever box was
        // typed into last.
        f->click(w->lblMostraMusica[std::size_t(shown)]);
        if (tema)
            f->tick(u"Louvor"_s);
        f->click(w->cmdCadIgualarSalvar);
        QCOMPARE(f->prompt.messages(), QStringList{message});
        QCOMPARE(w->txtCadLetra[0]->Text(), box0);
        QCOMPARE(w->txtCadLetra[1]->Text(), box1);
        // An empty box has no text fragment whose format could be read, so the check is skipped
        // for it.
        if (!box1.isEmpty()) // the copy keeps the typed format
            QCOMPARE(w->txtCadLetra[1]
                         ->document()
                         ->begin()
                         .begin()
                         .fragment()
                         .charFormat()
                         .font()
                         .bold(),
                     true);
        if (musica2 == u"-") {
            QCOMPARE(f->count(u"MUSICA"_s), u"0"_s);
        } else {
            // box0 is what the first box shows after the copy, and it must also be what is stored
            // as the first version.
            QCOMPARE(f->stored(lastId(), u"MUSICA"_s), box0);
            QCOMPARE(f->stored(lastId(), u"MUSICA2"_s), musica2);
        }
    }

    void novo() {
        const int id = f->db.addSong(u"Aurora"_s, u"Coral"_s, u"Letra"_s);
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        w->Inicializa_Cadastro(id);
        // Queued for the first click alone. The later clicks find no answer waiting and count as
        // Yes.
        f->prompt.answerMessage(MsgResult::No);
        f->click(w->cmdCadLimpar);
        QCOMPARE(f->prompt.calls().size(), 1);
        const PromptCall& call = f->prompt.calls().first();
        QCOMPARE(call.text, u"Deseja limpar os campos para cadastrar uma nova música?"_s);
        QCOMPARE(call.buttons, MsgButtons::YesNo);
        QCOMPARE(call.icon, MsgIcon::Question);
        QCOMPARE(w->txtCadTitulo->Tag, QString::number(id));
        QCOMPARE(w->txtCadTitulo->text(), u"Aurora"_s);
        QCOMPARE(w->txtCadLetra[0]->Text(), u"Letra"_s);

        f->click(w->cmdCadLimpar);
        QCOMPARE(w->txtCadTitulo->Tag, u"0"_s);
        QCOMPARE(w->txtCadTitulo->text(), QString());
        QCOMPARE(w->txtCadLetra[0]->Text(), QString());
        // Clearing the form leaves the focus on the button, unlike "Cadastro", which moves it to
        // the title.
        QCOMPARE(w->focusWidget(), w->cmdCadLimpar);
        // It asks every time, also on an empty form.
        f->click(w->cmdCadLimpar);
        // Three clicks, three questions: one refused, one that empties the form and one on the
        // form already empty.
        QCOMPARE(f->prompt.calls().size(), 3);
        QCOMPARE(f->count(u"MUSICA"_s), u"1"_s);
    }

    void excluirYes() {
        const int id = f->db.addSong(u"Aurora"_s, u"Coral"_s, u"Letra"_s, QString(), u"C"_s,
                                     QString(), 1, {1, 2});
        // A second song shows that the deletion is limited to the loaded one.
        const int other = f->db.addSong(u"Brisa"_s, u"Banda"_s, u"Letra"_s);
        // Puts the song into a set list, to see what its deletion does to that entry.
        f->db.exec(
            u"INSERT INTO LISTA (NOME, DATA) VALUES ('Domingo', '2026-12-20'); "
            u"INSERT INTO LISTA_MUSICA (ID_LISTA, ID_MUSICA, ORDEM) VALUES (1, %1, 1)"_s.arg(id));
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        w->Inicializa_Cadastro(id);
        StatementLog log(Funcoes::Conexao->handle());
        f->click(w->cmdExcluir);
        QCOMPARE(f->prompt.calls().size(), 1);
        const PromptCall& call = f->prompt.calls().first();
        QCOMPARE(call.text, u"Deseja realmente excluir esta música?"_s);
        QCOMPARE(call.buttons, MsgButtons::YesNo);
        QCOMPARE(call.icon, MsgIcon::Question);
        const QString digits = QString::number(id);
        // The theme links go before the song, both in one transaction, so a failure in the second
        // statement can undo the first.
        QCOMPARE(log.writes(),
                 (QStringList{u"BEGIN IMMEDIATE"_s,
                              u"DELETE FROM TEMA_MUSICA WHERE ID_MUSICA = 0"_s + digits,
                              u"DELETE FROM MUSICA WHERE ID = 0"_s + digits, u"COMMIT"_s}));
        QCOMPARE(f->count(u"MUSICA"_s, u"ID = "_s + digits), u"0"_s);
        QCOMPARE(f->count(u"TEMA_MUSICA"_s, u"ID_MUSICA = "_s + digits), u"0"_s);
        // The set list's entry is left alone and still holds the ID of the deleted song. Code that
        // reads set lists has to expect such entries.
        QCOMPARE(f->count(u"LISTA_MUSICA"_s, u"ID_MUSICA = "_s + digits), u"1"_s);
        QCOMPARE(f->count(u"MUSICA"_s), u"1"_s);
        // An empty form, and the search run again.
        QCOMPARE(w->txtCadTitulo->Tag, u"0"_s);
        QCOMPARE(w->txtCadTitulo->text(), QString());
        QCOMPARE(f->tags(), QList<double>{double(other)});
    }

    void excluirNo() {
        const int id = f->db.addSong(u"Aurora"_s, u"Coral"_s, u"Letra"_s);
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        w->Inicializa_Cadastro(id);
        // Added once the panel is open, so its appearance in the list later shows that the search
        // ran again.
        const int later = f->db.addSong(u"Brisa"_s, u"Banda"_s, u"Letra"_s);
        f->prompt.answerMessage(MsgResult::No);
        f->click(w->cmdExcluir);
        QCOMPARE(f->prompt.messages(), QStringList{u"Deseja realmente excluir esta música?"_s});
        QCOMPARE(f->count(u"MUSICA"_s), u"2"_s);
        QCOMPARE(w->txtCadTitulo->Tag, QString::number(id));
        // The search ran all the same.
        QCOMPARE(f->tags(), (QList<double>{double(id), double(later)}));
    }

    void excluirTags_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("asks");
        QTest::newRow("a new song's 0 asks, and deletes nothing") << u"0"_s << true;
        QTest::newRow("not numeric: nothing at all") << u"x"_s << false;
    }
    void excluirTags() {
        QFETCH(QString, tag);
        QFETCH(bool, asks);
        f->db.addSong(u"Aurora"_s, u"Coral"_s, u"Letra"_s);
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        // Set directly, since the user cannot bring about a Tag that is not a number.
        w->txtCadTitulo->Tag = tag;
        StatementLog log(Funcoes::Conexao->handle());
        // The handler is called directly because the button is disabled while no stored song is
        // loaded, and a click would not reach it.
        w->cmdExcluir_Click();
        QCOMPARE(f->prompt.calls().size(), asks ? 1 : 0);
        // The unanswered question counts as Yes, so for "0" statements do run, but they match no
        // row. For "x" the handler returns before asking or touching the database.
        QCOMPARE(log.statements.isEmpty(), !asks);
        QCOMPARE(f->count(u"MUSICA"_s), u"1"_s);
        QCOMPARE(f->count(u"TEMA_MUSICA"_s), u"1"_s);
    }

    void failingDeleteKeepsTheSong() {
        const int id = f->db.addSong(u"Aurora"_s, u"Coral"_s, u"Letra"_s);
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        w->Inicializa_Cadastro(id);
        // Refuses the second of the two deletes. The theme link is already deleted by then, so
        // finding it again afterwards proves the rollback.
        f->db.exec(u"CREATE TRIGGER keep_song BEFORE DELETE ON MUSICA "
                   u"BEGIN SELECT RAISE(ABORT, 'recusado'); END"_s);
        f->click(w->cmdExcluir);
        // The first call is the question, taken as Yes, and the second is the error message.
        QCOMPARE(f->prompt.calls().size(), 2);
        QCOMPARE(f->prompt.calls().last().icon, MsgIcon::Critical);
        QCOMPARE(f->count(u"TEMA_MUSICA"_s), u"1"_s);
        QCOMPARE(f->count(u"MUSICA"_s), u"1"_s);
        // After a failed deletion the form still holds the song, so the user can go on editing or
        // try again.
        QCOMPARE(w->txtCadTitulo->Tag, QString::number(id));
    }

    void visualizar() {
        const int id = f->db.addSong(u"Aurora"_s, u"Coral"_s, u"Letra"_s);
        frmPrincipal* w = f->openPanel();
        QVERIFY(w);
        QVERIFY(!w->cmdVisualizar->isEnabled());
        // Called directly because the disabled button would swallow a click. The handler must
        // refuse Tag "0" by itself.
        w->cmdVisualizar_Click(); // Tag "0"
        QVERIFY(f->opened.isEmpty());
        w->Inicializa_Cadastro(id);
        QVERIFY(w->cmdVisualizar->isEnabled());
        f->click(w->cmdVisualizar);
        f->click(w->cmdVisualizar);
        // Two clicks open the song twice; an earlier opening does not hold back the next.
        QCOMPARE(f->opened, (QList<double>{double(id), double(id)}));
        // Each opening from this panel passes 0 as its list.
        QCOMPARE(f->openedLists, (QList<double>{0, 0}));
        w->txtCadTitulo->Tag = u"x"_s;
        w->cmdVisualizar_Click();
        // Still the two from before: a Tag that is not numeric opens nothing and, as the next
        // check shows, raises no message either.
        QCOMPARE(f->opened.size(), 2);
        QVERIFY(f->prompt.calls().isEmpty());
    }
};

QTEST_MAIN(tst_CadastroSalvar)
#include "tst_cadastro_salvar.moc"
