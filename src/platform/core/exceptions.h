#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace platform {

// The errors the platform raises. They carry a user-facing message and travel out of an event
// handler to the application's default error display; the program's own code catches none.
class Exception : public std::exception
{
public:
    explicit Exception(QString message) : m_message(std::move(message)), m_what(m_message.toUtf8())
    {}

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};

// A named resource that the program's own module does not hold.
class EResNotFound : public Exception
{
public:
    explicit EResNotFound(const QString &name)
        : Exception(QStringLiteral("Resource %1 not found").arg(name))
    {}
};

// The toolkit cannot do what the program needs of it (for example, decode a code page).
class EPlatformMissing : public Exception
{
public:
    using Exception::Exception;
};

} // namespace platform
