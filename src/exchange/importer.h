#pragma once
// The importer's checks and database work: the path, the three refusals, the parse, and every
// song inserted (asking about each one the catalogue already holds) with its themes found or
// created. The refusals and questions are shown here; the refresh and the count message are the
// main window's (frmPrincipal::Importa_Musicas).
#include "exchange/exchange_reader.h"
#include "startup/conexao.h"

#include <QString>
#include <optional>

// The path's checks and the parse; nothing when the file is refused (its message shown).
std::optional<QList<ExchangeSong>> readImportFile(const QString& Arquivo);

// Asks about each song already registered (in the catalogue, or earlier in the file), then
// inserts the songs; gives the number imported. Every question comes before the writes, which
// are one transaction with no message box inside, committed before this returns: a failing
// statement undoes every one of them and the failure is thrown on.
int importSongs(db::Conexao& conexao, QList<ExchangeSong> songs);

// Both: the number imported, or nothing when the file was refused.
std::optional<int> importExchangeFile(db::Conexao& conexao, const QString& Arquivo);
