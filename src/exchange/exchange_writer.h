#pragma once
// The exchange file as the export writes it, composed by hand so that every byte is ours: no
// attribute, no empty-element tag, no re-indenting, and only the escapes the format names, plus a
// numeric character reference for each character that code page 1252 lacks. It is written in
// code page 1252 bytes, ready for the file.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>

// One song as the export query gives it; each column may be Null (a null QVariant).
struct ExportSong {
    QVariant titulo;
    QVariant referencia;
    QVariant musica;  // version 1
    QVariant musica2; // version 2
    QVariant tom;
    QVariant variacao;
    QVariant categoria;
    QVariantList temas; // each theme's DESCRICAO, in the order the theme query gave them
};

// The declaration, CR LF, "<musicas>", CR LF.
QByteArray exchangeFileStart();
// "</musicas>", with no line break after it.
QByteArray exchangeFileEnd();
// Appends the song's block, "   <musica>" to "   </musica>" and its CR LF.
void appendSongBlock(QByteArray& bytes, const ExportSong& song);
