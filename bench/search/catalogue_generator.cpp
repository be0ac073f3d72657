/*
 * Fills a SQLite song catalogue with seeded random text and keeps it on disk, one per song count,
 * for later benchmark runs. A CatalogueFolder builds the file when it is absent, reads the ids of
 * its long song and big set list back from it, and points the program at its folder until it is
 * destroyed. Building runs in one transaction, themes first, then songs, then set lists, because
 * the later rows refer to ids of the earlier ones. A file already on disk is reused as it is, so a
 * change to the generator shows only after the old file is deleted.
 */
#include "catalogue_generator.h"

#include "startup/funcoes.h"
#include "support/test_database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>
#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// Our own word list; later words come up less often (see word()).
const QStringList vocabulary =
    u"amor luz paz vida céu mar sol fé graça dia noite caminho canção "
    u"coração alegria esperança terra água fogo vento flor rio monte "
    u"estrela lua tempo vento sonho força glória mão olhar voz silêncio "
    u"manhã tarde saudade verdade bondade promessa aurora jardim ponte "
    u"porta casa janela estrada cidade campo semente colheita pão vinho "
    u"nuvem chuva orvalho neve primavera outono inverno verão horizonte "
    u"oceano onda praia areia pedra rocha abrigo refúgio castelo trono "
    u"coroa reino povo nação família irmão amigo criança pastor rebanho "
    u"ovelha cordeiro leão águia pomba ramo videira árvore raiz folha "
    u"fruto perfume incenso altar templo sino cântico salmo hino louvor "
    u"oração clamor lágrima sorriso abraço perdão cura milagre bênção "
    u"sabedoria justiça misericórdia fidelidade eternidade infinito "
    u"universo galáxia cometa relâmpago trovão tempestade calmaria "
    u"navio remo âncora farol bússola mapa tesouro ouro prata cristal "
    u"safira esmeralda rubi diamante pérola marfim cedro oliveira figueira "
    u"romã tâmara mel leite azeite sal fermento cálice lâmpada candeia"_s.split(u' ',
                                                                                Qt::SkipEmptyParts);
const QStringList chords{u"C"_s,  u"G"_s,  u"Am"_s, u"F"_s,   u"D"_s,   u"Em"_s,
                         u"A7"_s, u"E7"_s, u"Bm"_s, u"C#m"_s, u"G/B"_s, u"Dsus4"_s};
const QStringList artists{u"Banda"_s, u"Coral"_s,    u"Grupo"_s,      u"Ministério"_s,
                          u"Trio"_s,  u"Quarteto"_s, u"Comunidade"_s, u"Coro"_s};

// Everything is drawn from one random stream, so the same seed and the same order of calls give
// the same text. One extra draw anywhere changes all that follows it.
class Generator {
public:
    explicit Generator(unsigned seed) : m_random(seed) {}
    QString word() {
        // Skewed towards the front of the list, so the later words are rare.
        const double r = m_random.generateDouble();
        // The random number stays below 1, so the index stays below the list's size. A draw of 0.5
        // squares to 0.25, a quarter of the way in, so half of the words come from the first
        // quarter of the list.
        return vocabulary[int(r * r * vocabulary.size())];
    }
    QString words(int count) {
        QStringList picked;
        for (int i = 0; i < count; ++i)
            picked.append(word());
        return picked.join(u' ');
    }
    QString title() {
        // The bound is exclusive, so this asks for 2 to 4 words; there is thus a first letter to
        // raise.
        QString text = words(2 + int(m_random.bounded(3)));
        text[0] = text[0].toUpper();
        return text;
    }
    QString reference() {
        QString name = word();
        name[0] = name[0].toUpper();
        return artists[int(m_random.bounded(artists.size()))] + u' ' + name;
    }
    QString lyrics() {
        QStringList lines;
        // Even lines are rows of four chords, odd lines hold 5 to 8 words, so each text has ten of
        // both. No line break follows the last line, which lets addLongSong split a text into
        // exactly 20 lines.
        for (int line = 0; line < 20; ++line) {
            if (line % 2 == 0) {
                QStringList row;
                for (int i = 0; i < 4; ++i)
                    row.append(chords[int(m_random.bounded(chords.size()))]);
                lines.append(row.join(u"     "_s));
            } else {
                lines.append(words(5 + int(m_random.bounded(4))));
            }
        }
        return lines.join(u"\r\n"_s);
    }
    int bounded(int n) { return int(m_random.bounded(n)); }

private:
    QRandomGenerator m_random;
};

// Takes the results of prepare, step and exec alike, so a finished step or a returned row also
// counts as success. The message is the connection's latest error, so check before making another
// call on it.
void check(sqlite3* db, int rc) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

void exec(sqlite3* db, const char* sql) {
    check(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr));
}

void bindText(sqlite3_stmt* statement, int position, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // SQLITE_TRANSIENT has SQLite copy the bytes at once; they are gone when this function
    // returns, before the statement is stepped.
    sqlite3_bind_text(statement, position, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

// 40 themes: the seed's five and 35 more.
void addThemes(sqlite3* db, Generator& generate) {
    sqlite3_stmt* tema = nullptr;
    check(db, sqlite3_prepare_v2(db, "INSERT INTO TEMA (DESCRICAO, ORDEM, COR) VALUES (?, 2, '')",
                                 -1, &tema, nullptr));
    // Numbering goes on from the seed's five. addSongs draws theme ids from 1 to 40, so this limit
    // and that one must change together.
    for (int i = 6; i <= 40; ++i) {
        bindText(tema, 1, u"Tema "_s + QString::number(i) + u' ' + generate.word());
        check(db, sqlite3_step(tema));
        // A stepped statement must be reset before it takes new values; the next round then binds
        // over the old ones.
        sqlite3_reset(tema);
    }
    sqlite3_finalize(tema);
}

void addSongs(sqlite3* db, Generator& generate, int songs) {
    sqlite3_stmt* musica = nullptr;
    check(db, sqlite3_prepare_v2(db,
                                 "INSERT INTO MUSICA (TITULO, REFERENCIA, MUSICA, MUSICA2, TOM, "
                                 "VARIACAO, CATEGORIA, CONTADOR) VALUES (?, ?, ?, '', ?, ?, ?, ?)",
                                 -1, &musica, nullptr));
    sqlite3_stmt* link = nullptr;
    check(db, sqlite3_prepare_v2(db, "INSERT INTO TEMA_MUSICA (ID_MUSICA, ID_TEMA) VALUES (?, ?)",
                                 -1, &link, nullptr));
    const QStringList keys{u"C"_s, u"D"_s, u"E"_s, u"F"_s, u"G"_s, u"A"_s, u"B"_s};
    const QStringList variations{QString(), u"m"_s, u"7"_s};
    for (int i = 0; i < songs; ++i) {
        bindText(musica, 1, generate.title());
        bindText(musica, 2, generate.reference());
        bindText(musica, 3, generate.lyrics());
        bindText(musica, 4, keys[generate.bounded(keys.size())]);
        bindText(musica, 5, variations[generate.bounded(variations.size())]);
        sqlite3_bind_int(musica, 6, 1 + generate.bounded(2));
        sqlite3_bind_int(musica, 7, generate.bounded(50));
        check(db, sqlite3_step(musica));
        sqlite3_reset(musica);
        // Read before the links are inserted, since those inserts can replace the connection's
        // last row id.
        const sqlite3_int64 id = sqlite3_last_insert_rowid(db);
        QList<int> themes;
        const int count = 1 + generate.bounded(3);
        // A theme drawn twice is drawn again, so a song never links to the same theme twice: with
        // a count of 2, draws of 7, 7, 12 give 7 and 12. The loop can end because at most 3 of 40
        // are wanted.
        while (themes.size() < count) {
            const int theme = 1 + generate.bounded(40);
            if (!themes.contains(theme))
                themes.append(theme);
        }
        for (int theme : themes) {
            sqlite3_bind_int64(link, 1, id);
            sqlite3_bind_int(link, 2, theme);
            check(db, sqlite3_step(link));
            sqlite3_reset(link);
        }
    }
    sqlite3_finalize(musica);
    sqlite3_finalize(link);
}

// A 120-line song of category 1 (so that its category holds about half of the catalogue) with
// theme 1; returns its id.
int addLongSong(sqlite3* db, Generator& generate) {
    sqlite3_stmt* longSong = nullptr;
    check(db, sqlite3_prepare_v2(db,
                                 "INSERT INTO MUSICA (TITULO, REFERENCIA, MUSICA, MUSICA2, TOM, "
                                 "VARIACAO, CATEGORIA) VALUES ('Canção longa', 'Banda longa', ?, "
                                 "'', 'G', 'm', 1)",
                                 -1, &longSong, nullptr));
    QStringList lines;
    // Six texts of 20 lines make the 120.
    for (int i = 0; i < 6; ++i)
        lines += generate.lyrics().split(u"\r\n"_s);
    bindText(longSong, 1, lines.join(u"\r\n"_s));
    check(db, sqlite3_step(longSong));
    sqlite3_finalize(longSong);
    const int id = int(sqlite3_last_insert_rowid(db));
    // MAX(ID) stands for the song just inserted, so no other song may be added in between. The id
    // to return is taken above, before this insert can change the last row id.
    exec(db, "INSERT INTO TEMA_MUSICA (ID_MUSICA, ID_TEMA) SELECT MAX(ID), 1 FROM MUSICA");
    return id;
}

// Set list `number` ("Lista <number>", dated the 15th of month <number>) of `length` songs drawn
// from the first `songs`; returns its id.
int addSetList(sqlite3* db, Generator& generate, int number, int length, int songs) {
    // Both places of %1 take the number, and the month's zero is fixed, so the number must be a
    // single digit: 6 gives 'Lista 6' and '2024-06-15'.
    const QByteArray insert = u"INSERT INTO LISTA (NOME, DATA) VALUES ('Lista %1', "
                              u"'2024-0%1-15')"_s.arg(number)
                                  .toUtf8();
    exec(db, insert.constData());
    const sqlite3_int64 id = sqlite3_last_insert_rowid(db);
    for (int order = 0; order < length; ++order) {
        // Songs are drawn as ids 1 to `songs`, which counts on ids running from 1 without gaps and
        // on at least one song. A song may come up more than once in a list; ORDEM starts at 0.
        const QByteArray song = u"INSERT INTO LISTA_MUSICA (ID_LISTA, ID_MUSICA, ORDEM) "
                                u"VALUES (%1, %2, %3)"_s.arg(id)
                                    .arg(1 + generate.bounded(songs))
                                    .arg(order)
                                    .toUtf8();
        exec(db, song.constData());
    }
    return int(id);
}

} // namespace

// The seed, the song count and the options together fix the contents. Leaving out the long song
// also changes the set lists, as its draws come before theirs.
Catalogue makeCatalogue(const QString& path, int songs, const CatalogueOptions& options) {
    makeDatabase(path, true);
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot open the catalogue");
    Generator generate(options.seed);
    Catalogue made;
    // Without a surrounding transaction SQLite would commit every insert on its own, which is far
    // slower for thousands of songs.
    exec(db, "BEGIN");
    addThemes(db, generate);
    addSongs(db, generate, songs);
    if (options.longSong)
        made.longSong = addLongSong(db, generate);
    // The big list takes the next number, 6, and extrasOf looks for it by the name 'Lista 6'.
    // Changing this count means changing that name too.
    constexpr int tenSongLists = 5;
    for (int list = 1; list <= tenSongLists; ++list)
        addSetList(db, generate, list, 10, songs);
    if (options.bigList > 0)
        made.bigList = addSetList(db, generate, tenSongLists + 1, options.bigList, songs);
    exec(db, "COMMIT");
    sqlite3_close(db);
    return made;
}

namespace {

// The ids of the long song and the big set list of a catalogue made before.
Catalogue extrasOf(const QString& path) {
    sqlite3* db = nullptr;
    Catalogue found;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        // Gives 0 when the statement fails and also when nothing matches: MAX over no rows is
        // NULL, which reads as 0. The constructor takes 0 as missing.
        auto single = [db](const char* sql) {
            sqlite3_stmt* statement = nullptr;
            int value = 0;
            if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW)
                value = sqlite3_column_int(statement, 0);
            sqlite3_finalize(statement);
            return value;
        };
        found.longSong = single("SELECT MAX(ID) FROM MUSICA WHERE TITULO = 'Canção longa'");
        found.bigList = single("SELECT MAX(ID) FROM LISTA WHERE NOME = 'Lista 6'");
    }
    // Also reached after a failed open, since SQLite usually hands back a handle then that still
    // has to be closed.
    sqlite3_close(db);
    return found;
}

} // namespace

QString benchFolder(int songs) {
    // A variable that is set but empty counts as unset. For 2000 songs the default is
    // melvora-bench/catalogue-2000 under the temporary folder.
    const QString root = qEnvironmentVariableIsEmpty("MELVORA_BENCH_DIR")
                             ? QDir::tempPath() + u"/melvora-bench"_s
                             : qEnvironmentVariable("MELVORA_BENCH_DIR");
    return root + u"/catalogue-"_s + QString::number(songs);
}

CatalogueFolder::CatalogueFolder(int songs) : m_folder(benchFolder(songs)) {
    const QString path = databasePath();
    if (!QFileInfo::exists(path)) {
        QElapsedTimer clock;
        clock.start();
        QDir().mkpath(m_folder);
        // Made under another name first: a run cut short leaves no half catalogue to reuse.
        const QString making = path + u".making"_s;
        // Clears what an interrupted run may have left, so that the build starts from no file.
        QFile::remove(making);
        makeCatalogue(making, songs, {.longSong = true, .bigList = 200});
        if (!QFile::rename(making, path))
            throw std::runtime_error("cannot place the catalogue");
        std::printf("catalogue of %d songs made in %.0f ms\n", songs, clock.nsecsElapsed() / 1e6);
    }
    // The ids come from the file whether it is new or reused, so both ways pass the check below.
    m_catalogue = extrasOf(path);
    if (!m_catalogue.longSong || !m_catalogue.bigList)
        throw std::runtime_error("the catalogue lacks its long song or big set list");
    // Set last: a constructor that throws gets no destructor call, so an earlier change would stay
    // in place.
    Funcoes::setProgramFolder(m_folder);
}

// Clears the folder instead of restoring an earlier one, so the object must live as long as the
// program's code uses the catalogue, and two should not overlap.
CatalogueFolder::~CatalogueFolder() {
    Funcoes::setProgramFolder(QString());
}

QString CatalogueFolder::databasePath() const {
    return m_folder + u"/Melvora.mdb"_s;
}
