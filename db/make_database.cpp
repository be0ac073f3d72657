// Makes a database file from SQL scripts, unless a file of that name already exists.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

static bool runScript(sqlite3* db, const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "make_database: cannot read %s\n", path);
        return false;
    }
    // The whole script is read first because sqlite3_exec takes one text and runs all its
    // statements in turn.
    std::stringstream text;
    text << in.rdbuf();
    char* error = nullptr;
    if (sqlite3_exec(db, text.str().c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "make_database: %s: %s\n", path, error ? error : "?");
        // The message was allocated by SQLite, so SQLite's own function must release it.
        sqlite3_free(error);
        return false;
    }
    return true;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_database script.sql... database\n");
        return 2;
    }
    const std::string target = argv[argc - 1];
    // Any file of that name, readable or not, is the user's: never replaced.
    std::error_code error;
    if (std::filesystem::exists(target, error) || error)
        return 0;
    // The database is built beside the target and renamed at the end, so a failing script leaves
    // nothing under the target's name.
    const std::string temporary = target + ".new";
    // A leftover from an interrupted run would otherwise be opened and the scripts run on top of
    // its tables.
    std::remove(temporary.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open(temporary.c_str(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "make_database: cannot create %s\n", temporary.c_str());
        return 1;
    }
    bool ok = true;
    // The last argument is the database, and the first failing script ends the loop.
    for (int i = 1; i < argc - 1 && ok; ++i)
        ok = runScript(db, argv[i]);
    sqlite3_close(db);
    if (!ok || std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
