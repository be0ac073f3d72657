/*
 * Keeps the program's shared database connection and finds the database through config.ini in the
 * program folder. Conecta_Banco reads the path there, falls back to a default or asks the user,
 * then opens the connection or ends the program. Code that needs the database calls
 * openConnection, which fails until that has happened and again after Desconecta_Banco. The folder
 * override has to be set before connecting to affect which settings are read.
 */
#include "startup/funcoes.h"

#include "platform/failure.h"
#include "platform/ini_file.h"
#include "platform/prompt.h"
#include "platform/text_file.h"
#include "startup/sql_text.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdlib>

namespace Funcoes {

std::unique_ptr<db::Conexao> Conexao;
db::Recordset Consulta;
QString SQL;
std::function<void(int)> exitHook;

namespace {
QString folderOverride;
QString commandLineText;

const QString databaseFailure = QStringLiteral(
    "Falha ao acessar o banco de dados. Verifique se o arquivo Melvora.mdb encontra-se na mesma "
    "pasta do Melvora.");
} // namespace

QString programFolder() {
    // Setting an empty folder brings back the application's own.
    return folderOverride.isEmpty() ? QCoreApplication::applicationDirPath() : folderOverride;
}

void setProgramFolder(const QString& folder) {
    folderOverride = folder;
}

QString programFile(const QString& name) {
    // On Windows, the folder C:/Melvora and the name config.ini give C:\Melvora\config.ini.
    return QDir::toNativeSeparators(programFolder()) + QDir::separator() + name;
}

QString commandLine() {
    return commandLineText;
}

void setCommandLine(const QString& line) {
    commandLineText = line;
}

QString versionText() {
    return QStringLiteral("%1.%2.%3")
        .arg(MELVORA_VERSION_MAJOR)
        .arg(MELVORA_VERSION_MINOR)
        .arg(MELVORA_VERSION_PATCH);
}

void endProgram(int status) {
    // A hook that returns does not stop the exit; it only runs before it.
    if (exitHook)
        exitHook(status);
    std::exit(status);
}

void Conecta_Banco() {
    try {
        Conexao = std::make_unique<db::Conexao>();
        QString path = Le_Config(QStringLiteral("BANCO"), QStringLiteral("Endereco"));
        const QString settingsFile = programFile(QStringLiteral("config.ini"));
        // The path is also empty when config.ini does not exist, as Le_Config then returns
        // nothing.
        if (path.isEmpty()) {
            path = programFile(QStringLiteral("Melvora.mdb"));
            Cria_Arquivo(settingsFile, true);
            // A path that code page 1252 cannot hold is kept as UTF-8, so it is found again.
            writeFileAtomically(settingsFile,
                                encodeSettingsText(QStringLiteral("[BANCO]\r\nEndereco=") + path));
        } else if (!Arquivo_Existe(path)) {
            path = prompt().input(
                QStringLiteral("O Arquivo do banco de dados 'Melvora.mdb' não foi encontrado. "
                               "Insira o endereço completo onde ele se encontra para continuar."),
                QStringLiteral("Endereço do Banco de Dados"), path);
            // The answer is stored before it is tried, so the next start begins from it even if
            // opening fails now.
            Grava_INI(QStringLiteral("BANCO"), QStringLiteral("Endereco"), settingsFile, path);
        }
        Conexao->Open(path);
        Conexao->SetClientCursor();
    } catch (...) {
        // Dropped before the message, so that anything running while the box is up finds no
        // connection.
        Conexao.reset();
        // A message box that itself fails must not keep endProgram from being reached.
        try {
            msgBox(databaseFailure, MsgButtons::Ok, MsgIcon::Critical);
        } catch (...) {
        }
        endProgram(1);
    }
}

// The reference holds only until Desconecta_Banco or a new Conecta_Banco replaces the object.
db::Conexao& openConnection() {
    if (!Conexao || !Conexao->isOpen())
        fail(QStringLiteral("A conexão com o banco de dados está fechada."));
    return *Conexao;
}

void Desconecta_Banco() {
    if (Conexao)
        Conexao->Close();
    Conexao.reset();
}

QString Le_Config(const QString& Secao, const QString& Chave) {
    const QString file = programFile(QStringLiteral("config.ini"));
    if (!Arquivo_Existe(file))
        return {};
    return Le_INI(Secao, Chave, file);
}

QString Le_INI(const QString& Secao, const QString& Chave, const QString& Arquivo) {
    // Pending events are handled here, so other handlers may run in the middle of a caller that
    // merely reads a setting.
    QCoreApplication::processEvents();
    return iniRead(Arquivo, Secao, Chave);
}

void Grava_INI(const QString& Secao, const QString& Chave, const QString& Arquivo,
               const QString& Valor) {
    iniWrite(Arquivo, Secao, Chave, Valor);
}

// Joins the names in the query's order, as in "Natal, Paz"; a song with no themes gives empty
// text.
QString Temas_Musica(double Id) {
    db::Recordset temas = openConnection().Execute(
        QStringLiteral("SELECT TEMA.DESCRICAO, TEMA.COR FROM TEMA_MUSICA INNER JOIN TEMA ON "
                       "TEMA.ID = TEMA_MUSICA.ID_TEMA WHERE ID_MUSICA = 0") +
        sqlId(Id) + QStringLiteral(" ORDER BY TEMA.ORDEM, TEMA.DESCRICAO"));
    QStringList names;
    while (!temas.Eof()) {
        names.append(temas.Fields(0).toString());
        temas.MoveNext();
    }
    temas.Close();
    return names.join(QStringLiteral(", "));
}

} // namespace Funcoes
