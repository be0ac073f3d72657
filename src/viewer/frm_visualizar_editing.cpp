// The viewer's edit state, discarding, saving through the save dialog, and the close and
// minimise images, which ask to save first.
#include "viewer/frm_visualizar.h"

#include "platform/clickable_label.h"
#include "platform/combo_box.h"
#include "platform/failure.h"
#include "platform/guard.h"
#include "platform/prompt.h"
#include "sheet/formata_cifra.h"
#include "sheet/rich_text_box.h"
#include "startup/conexao.h"
#include "startup/funcoes.h"
#include "startup/sql_text.h"
#include "viewer/frm_mensagem.h"
#include "viewer/view_controls.h"

#include <QCloseEvent>

using namespace Qt::Literals::StringLiterals;

namespace {

// A text column of the song as stored now; a Null, or a song that is gone, reads as empty.
QString storedText(db::Conexao& connection, double id, const QString& column) {
    db::Recordset song =
        connection.Execute(u"SELECT "_s + column + u" FROM MUSICA WHERE ID = 0"_s + sqlId(id));
    const QString text = song.Eof() ? QString() : db::textField(song, column);
    song.Close();
    return text;
}

} // namespace

void frmVisualizar::Muda_Status_Edicao(bool Editar) {
    // A save stores the text the box shows: while editing, the box shows the chords and every
    // stored character ("%" and "£" among them); the rendered sheet, and the chords setting the
    // user had, come back when editing ends.
    if (Editar && !Mostrar_Cifras) {
        m_cifrasOcultasAntesDaEdicao = true;
        Mostrar_Cifras = true;
        Atualiza_Musica(Versao);
    } else if (Editar) {
        // The same song, a "£" apart: the box stays where the user had scrolled it.
        ::RichTextBox* box = caixaAtual();
        const int thumb = box->thumb();
        const double posicao = Posicao[Versao == 1 ? 1 : 2];
        Atualiza_Musica(Versao);
        box->setThumb(thumb);
        Posicao[Versao == 1 ? 1 : 2] = posicao;
    } else {
        if (m_cifrasOcultasAntesDaEdicao) {
            m_cifrasOcultasAntesDaEdicao = false;
            Mostrar_Cifras = false;
        }
        Atualiza_Musica(Versao);
    }

    Auto_Rolagem(false);
    lblVersao->setEnabled(!Editar);
    const std::array<std::pair<ClickableLabel*, ClickableLabel*>, 6> pairs = {{
        {cmdSobe, cmdSobe2},
        {cmdTomOriginal, cmdTomOriginal2},
        {cmdDesce, cmdDesce2},
        {cmdLetra, cmdLetra2},
        {cmdAumentaFonte, cmdAumentaFonte2},
        {cmdDiminuiFonte, cmdDiminuiFonte2},
    }};
    for (const auto& [active, twin] : pairs) {
        active->setVisible(!Editar);
        twin->setVisible(Editar);
    }
    cmdAutoRolagem->setVisible(!Editar);
    cmdDescartar->setVisible(Editar);
    cmdDescartar2->setVisible(!Editar);
    cmdEditar->setVisible(!Editar);
    cmdSalvar->setVisible(Editar);
    if (Editar) {
        cmdAnterior->hide();
        cmdProxima->hide();
    }
    cmdAnterior2->setVisible(Editar);
    cmdProxima2->setVisible(Editar);
    if (!Editar)
        Mostra_Proximo_Anterior();
    cmbLista->setEnabled(!Editar);
    for (int index = 1; index <= 2; ++index) {
        ::RichTextBox* box = RichTextBox[std::size_t(index)];
        box->setBackColor(Editar ? 0xC0C0C0 : 0xFFFFFF);
        box->setReadOnly(!Editar);
    }
}

void frmVisualizar::Descartar_Edicao() {
    if (!askYesNo(u"Deseja descartar as alterações realizadas?"_s))
        return;
    Editando = false;
    Muda_Status_Edicao(false);
    Atualiza_Musica(Versao);
}

bool frmVisualizar::Salvar() {
    const int resposta = frmMensagem::Pergunta(this);
    // Cancelar, or the dialog closed without one of its buttons: go on editing.
    if (resposta < 1 || resposta > 3)
        return false;
    if (resposta == 3) {
        Atualiza_Musica(Versao);
        return true;
    }
    const int shown = Versao == 1 ? 1 : 2;
    if (resposta == 2)
        RichTextBox[std::size_t(3 - shown)]->setText(RichTextBox[std::size_t(shown)]->Text());

    QString titulo = lblTitulo->text();
    titulo.remove(u'*');
    QString statement = u"UPDATE MUSICA SET "_s + u"TITULO = "_s + sqlQuote(titulo) + u", "_s +
                        u"TOM = "_s + sqlQuote(Nome_Tom_Atual()) + u", "_s;
    if (resposta == 1 && shown == 1)
        statement += u" MUSICA = "_s + sqlQuote(RichTextBox[1]->Text()) + u" "_s;
    else if (resposta == 1)
        statement += u" MUSICA2 = "_s + sqlQuote(RichTextBox[2]->Text()) + u" "_s;
    else
        statement += u" MUSICA = "_s + sqlQuote(RichTextBox[1]->Text()) + u", "_s +
                     u" MUSICA2 = "_s + sqlQuote(RichTextBox[2]->Text()) + u" "_s;
    db::Conexao& connection = Funcoes::openConnection();
    // The other version is read, transposed and written in one unit, so that a correction
    // saved to it since the song was loaded is what gets transposed, and none can slip in
    // between the read and the write.
    db::Transaction transaction(connection);
    // Saved in another key, the other version goes into that key too, so that the stored key
    // names both; an empty version 2 stays empty, standing for version 1, and an empty (or Null)
    // version 1 has nothing to transpose.
    if (resposta == 1 && Transposicao != 0) {
        const QString otherColumn = shown == 1 ? u"MUSICA2"_s : u"MUSICA"_s;
        const QString stored = storedText(connection, ID_Musica, otherColumn);
        if (!stored.isEmpty())
            statement += u", "_s + otherColumn + u" = "_s +
                         sqlQuote(transposedText(stored, Transposicao)) + u" "_s;
    }
    statement += u" WHERE ID = 0"_s + sqlId(ID_Musica);
    // Another program may have deleted the song meanwhile: the statement changed nothing, the
    // transaction is undone as the failure leaves, and the edit state keeps what was typed.
    if (connection.ExecuteChanging(statement) == 0)
        fail(u"A música não existe mais no catálogo."_s);
    transaction.Commit();

    Carrega_Musica();
    Transposicao = 0;
    Atualiza_Musica(Versao);
    return true;
}

void frmVisualizar::cmdEditar_Click() {
    Editando = true;
    Muda_Status_Edicao(true);
}

void frmVisualizar::cmdSalvar_Click() {
    if (Salvar()) {
        Editando = false;
        Muda_Status_Edicao(false);
    }
}

void frmVisualizar::cmdDescartar_Click() {
    Descartar_Edicao();
}

void frmVisualizar::cmdFechar_Click() {
    if (Editando && !Salvar())
        return;
    Unload();
}

void frmVisualizar::cmdMinimizar_Click() {
    if (Editando) {
        if (!Salvar())
            return;
        Editando = false;
        Muda_Status_Edicao(false);
    }
    Minimiza_Janela();
}

void frmVisualizar::Minimiza_Janela() {
    showMinimized();
}

void frmVisualizar::Unload() {
    m_unloading = true;
    close();
}

void frmVisualizar::closeEvent(QCloseEvent* event) {
    // Closed from outside (the window manager) while editing: ask to save first, as the close
    // image does, so that no edit is lost.
    if (m_unloading || !Editando) {
        event->accept();
        return;
    }
    bool fecha = false;
    guarded([&] { fecha = Salvar(); });
    if (fecha)
        event->accept();
    else
        event->ignore();
}
