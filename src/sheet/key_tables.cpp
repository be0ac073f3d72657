/*
 * Loads the note names into two shared tables, finds a name's position and gives the name some
 * semitones away. Carrega_Notas has to run first, since lookup and transposition read what it
 * stores. Transpoe_Nota picks its spelling from Tabela_Nota, so a caller passes that variable to
 * Indice_Nota just before transposing.
 */
#include "sheet/key_tables.h"

#include "platform/failure.h"
#include "startup/funcoes.h"

#include <QVariant>

using namespace Qt::Literals::StringLiterals;

namespace Funcoes {

std::array<QString, 13> Notas;
std::array<QString, 13> Notas_Mais;
QString Tabela_Nota;

short Indice_Nota(QStringView Nota, QString& Tabela) {
    Tabela = QString();
    // Starts at 1, so the "?" in element 0 is never matched and 0 can mean not found.
    for (short index = 1; index <= 12; ++index) {
        if (Notas[index] == Nota) {
            Tabela = u"1"_s;
            return index;
        }
    }
    for (short index = 1; index <= 12; ++index) {
        if (Notas_Mais[index] == Nota) {
            Tabela = u"2"_s;
            return index;
        }
    }
    return 0;
}

// One wrap covers steps of -12 to 12 from positions 1 to 12: 10 + 5 = 15 becomes 3, and 1 - 12 =
// -11 becomes 1.
int wrapNoteIndex(int position) {
    if (position > 12)
        return position - 12;
    if (position < 1)
        return position + 12;
    return position;
}

QString Transpoe_Nota(int Indice, int Passos) {
    const int n = wrapNoteIndex(Indice + Passos);
    // Larger steps can stay outside the table after the wrap: 12 + 13 = 25 becomes 13 and fails
    // here.
    if (n < 0 || n > 12)
        fail(u"Subscrito fora do intervalo."_s);
    if (Tabela_Nota == u"1")
        return Notas[n];
    if (Tabela_Nota == u"2")
        return Notas_Mais[n];
    return QString();
}

namespace {

QString nameOf(const QVariant& field) {
    if (field.isNull())
        fail(u"Uso inválido de Null."_s);
    return field.toString();
}

} // namespace

int Carrega_Notas(const QString& Tom) {
    db::Recordset tons = openConnection().Execute(u"SELECT * FROM TOM ORDER BY ORDEM"_s);
    Notas[0] = u"?"_s;
    Notas_Mais[0] = u"?"_s;
    int indice = 0;
    int contador = 1;
    while (!tons.Eof()) {
        if (contador >= int(Notas.size()))
            fail(u"Subscrito fora do intervalo."_s);
        Notas[contador] = nameOf(tons.Fields(u"NOTA"_s));
        Notas_Mais[contador] = nameOf(tons.Fields(u"MAIS"_s));
        if (Notas[contador] == Tom)
            indice = contador;
        if (Notas_Mais[contador] == Tom)
            indice = contador;
        ++contador;
        tons.MoveNext();
    }
    return indice;
}

} // namespace Funcoes
