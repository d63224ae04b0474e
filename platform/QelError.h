#pragma once

#include <QString>
#include <exception>
#include <string>

// The run-time error of the system: a number, a description and the source that raised it.
// Database errors carry the server's own number and message.
class QelError : public std::exception
{
public:
    QelError(long number, QString description, QString source = {})
        : m_number(number), m_description(std::move(description)), m_source(std::move(source)),
          m_what(m_description.toStdString())
    {
    }

    long number() const { return m_number; }
    const QString& description() const { return m_description; }
    const QString& source() const { return m_source; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    long m_number;
    QString m_description;
    QString m_source;
    std::string m_what;
};
