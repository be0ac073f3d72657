#pragma once
// The module Funcoes: the program's entry, the shared connection and the shared procedures of
// start-up, settings, text files and theme text. Other subsystems add their shared state to the
// same namespace in their own headers.
#include "startup/conexao.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace Funcoes {

// The one connection of the process; every statement of every window runs on it.
extern std::unique_ptr<db::Conexao> Conexao;
// The shared result set and statement text; each use assigns them first.
extern db::Recordset Consulta;
extern QString SQL;
// The connection, which must be open (a failure otherwise, never a crash on a missing one).
db::Conexao& openConnection();

// The program's entry: shows the splash, which loads the main window. Defined in the UI library.
void Main();
// Makes Qt's own dialogs (file dialogs, standard buttons) speak Portuguese, from Qt's translations
// where they are installed; false when they are not. Defined in the UI library.
bool installQtTranslations();

void Conecta_Banco();
void Desconecta_Banco();

QString Le_Config(const QString& Secao, const QString& Chave);
QString Le_INI(const QString& Secao, const QString& Chave, const QString& Arquivo);
void Grava_INI(const QString& Secao, const QString& Chave, const QString& Arquivo,
               const QString& Valor);

bool Arquivo_Existe(const QString& Caminho);
void Cria_Arquivo(const QString& Caminho, bool Sobrescrever);
void Grava_Arquivo(const QString& Texto, const QString& Caminho);
// The same for a text already in code page 1252 bytes (the export composes its files so).
void Grava_Arquivo(const QByteArray& Texto, const QString& Caminho);

QString Temas_Musica(double Id);

// The program's folder (where config.ini and the default database live); tests may set it.
QString programFolder();
void setProgramFolder(const QString& folder);
// The program folder joined with a file name, with the platform's separator.
QString programFile(const QString& name);

// The command line: every argument after the program's name, joined with single blanks ("" for
// none). main() sets it; tests may too.
QString commandLine();
void setCommandLine(const QString& line);

// "2.1.0": the version numbers joined with ".".
QString versionText();

// Ends the program at once with the status, without unloading any window. Tests replace the
// hook (for instance with one that throws) to observe it.
[[noreturn]] void endProgram(int status);
extern std::function<void(int)> exitHook;

} // namespace Funcoes
