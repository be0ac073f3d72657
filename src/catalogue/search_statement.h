#pragma once
// The search statement over MUSICA, built piece by piece from the search panel's criteria.
#include <QList>
#include <QString>

struct SearchCriteria {
    QString alfa; // a capital letter from the alphabet bar, or empty for the ordinary search
    // The boxes' texts as typed; the statement drops their apostrophes.
    QString titulo;
    QString referencia;
    QString letra;
    bool religiosa = true;
    bool secular = true;
    QList<double> temas; // ids of the ticked themes, from the top of the list
};

// A box's text as the search uses it: every apostrophe dropped, nothing else changed.
QString withoutApostrophes(QString text);
// "1,2", "1" or "2"; neither category ticked searches both.
QString categoryList(bool religiosa, bool secular);
QString searchStatement(const SearchCriteria& criteria);
