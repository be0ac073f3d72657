#include "sheet/key_tables.h"

#include "platform/failure.h"
#include "sheet/key_lookup.h"
#include "startup/funcoes.h"

#include <QVariant>

using namespace Qt::Literals::StringLiterals;

namespace Funcoes {

std::array<QString, 13> Notas;
std::array<QString, 13> Notas_Mais;
QString Tabela_Nota;

short Indice_Nota(const QString& Nota, QString& Tabela) {
    return noteIndex(Nota, Tabela);
}

QString Transpoe_Nota(int Indice, int Passos) {
    int n = Indice + Passos;
    if (n > 12)
        n -= 12;
    else if (n < 1)
        n += 12;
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
    if (!Conexao)
        fail(u"A conexão com o banco de dados está fechada."_s);
    db::Recordset tons = Conexao->Execute(u"SELECT * FROM TOM ORDER BY ORDEM"_s);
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
