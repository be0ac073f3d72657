/*
 * Builds the song search as one SELECT text: fixed columns and join, then a category filter, then
 * either the letter or the box and theme filters, joined by AND and sorted by title. An empty
 * criterion adds no condition.
 */
#include "catalogue/search_statement.h"

#include "startup/sql_text.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

// The texts stand inside '...' literals, which an apostrophe would end early; d'água is searched
// as dágua.
QString withoutApostrophes(QString text) {
    return text.remove(u'\'');
}

QString categoryList(bool religiosa, bool secular) {
    if (religiosa && !secular)
        return u"1"_s;
    if (secular && !religiosa)
        return u"2"_s;
    // Both boxes ticked and neither ticked give the same list, so IN is never left empty.
    return u"1,2"_s;
}

QString searchStatement(const SearchCriteria& criteria) {
    const QString titulo = withoutApostrophes(criteria.titulo);
    const QString referencia = withoutApostrophes(criteria.referencia);
    const QString letra = withoutApostrophes(criteria.letra);
    QStringList temas;
    for (double id : criteria.temas)
        temas.append(sqlId(id));

    QString sql = u"SELECT DISTINCT MUSICA.ID, MUSICA.TITULO, MUSICA.REFERENCIA, MUSICA.TOM, "
                  u"MUSICA.VARIACAO, MUSICA.CONTADOR, MUSICA.MUSICA "_s;
    // The join leaves out songs with no theme; DISTINCT folds a song with several themes into one
    // row.
    sql += u" FROM MUSICA INNER JOIN TEMA_MUSICA ON MUSICA.ID = TEMA_MUSICA.ID_MUSICA "_s;
    sql += u" WHERE MUSICA.CATEGORIA IN ("_s + categoryList(criteria.religiosa, criteria.secular) +
           u") "_s;
    if (!criteria.alfa.isEmpty()) {
        // A letter lists the titles that begin with it, whatever the boxes and themes hold.
        sql += u" AND MUSICA.TITULO LIKE '"_s + withoutApostrophes(criteria.alfa) + u"%' "_s;
    } else {
        if (!titulo.isEmpty())
            sql += u" AND MUSICA.TITULO LIKE '%"_s + titulo + u"%' "_s;
        if (!referencia.isEmpty())
            sql += u" AND MUSICA.REFERENCIA LIKE '%"_s + referencia + u"%' "_s;
        if (!letra.isEmpty())
            sql += u" AND MUSICA.MUSICA LIKE '%"_s + letra + u"%' "_s;
        if (!temas.isEmpty())
            sql += u" AND TEMA_MUSICA.ID_TEMA IN ("_s + temas.join(u',') + u") "_s;
    }
    sql += u" ORDER BY MUSICA.TITULO "_s;
    return sql;
}
