#pragma once

#include <QSet>
#include <QString>
#include <QtGlobal>

// People of the demo institution: Malaysian names drawn from a fixed seed, so that every run gives
// the same staff. Short names (the staff's user names) are unique within one DemoNames.
class DemoNames
{
public:
    struct Person {
        QString name;      // full name, at most 50 characters
        QString shortName; // at most 15 characters, upper case
    };

    explicit DemoNames(quint64 seed) : m_state(seed) {}

    Person next();
    // A short name that next() must not give (compared without regard to case).
    void reserve(const QString& shortName) { m_used.insert(shortName.toUpper()); }
    // A number from 0 to n - 1.
    int below(int n);

private:
    quint64 nextWord();
    QString uniqueShortName(const QString& base);

    quint64 m_state;
    QSet<QString> m_used;
};
