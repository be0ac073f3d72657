#pragma once
// Controls of the song registration panel that carry state of their own.
#include "catalogue/tagged_line_edit.h"

// The id a Tag names: its number, or 0 when it is not numeric (a new song).
double tagId(const QString& tag, bool* numeric = nullptr);

class ListBox;

// Fills a theme list from table TEMA in the order ORDEM, DESCRICAO, ticking the given ids
// (comma-separated); with exactly one theme, that one is ticked.
void fillThemeList(ListBox* list, const QString& ticked);
// The row a theme list shows when table TEMA is empty: it is no theme.
bool isPlaceholderRow(const ListBox* list, int row);
