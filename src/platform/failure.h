#pragma once
// A failure stops the operation where it happened; the guard (guard.h) reports it to the user.
#include <QString>
#include <exception>

class Failure : public std::exception {
public:
    explicit Failure(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

[[noreturn]] inline void fail(const QString& message) {
    throw Failure(message);
}
