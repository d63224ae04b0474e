/*
 * Gives the demo institution's people from fixed name tables and a splitmix64 generator. next()
 * draws a name pattern (12 in 20 Malay, 5 in 20 Chinese, 3 in 20 Indian), a sex and table entries,
 * builds the full name and derives a short name from the given name or the Chinese initials, which
 * uniqueShortName makes distinct by appending 2, 3 and so on. Every draw goes through below(), so
 * the names depend only on the seed and the number of earlier calls; reserve() changes only which
 * suffixes short names get.
 */
#include "db/DemoNames.h"

#include <iterator>

namespace
{

const char* const kMalayMen[] = {"Ahmad",   "Azman",   "Faizal",   "Hafiz",      "Ismail",
                                 "Kamarul", "Khairul", "Mazlan",   "Mohd Rizal", "Nazri",
                                 "Rosli",   "Shahrul", "Zulkifli", "Hisham",     "Amirul"};
const char* const kMalayWomen[] = {"Aishah",      "Faridah",    "Halimah", "Hasnah", "Nor Azlina",
                                   "Norhayati",   "Nurul Huda", "Rohani",  "Rozita", "Salmah",
                                   "Siti Aminah", "Suraya",     "Zaharah", "Zuraini"};
const char* const kMalayFathers[] = {"Abdullah", "Ahmad",  "Hassan", "Ibrahim", "Ismail", "Mohamed", "Omar",
                                     "Osman",    "Rahman", "Razak",  "Salleh",  "Yusof",  "Zakaria", "Harun"};
const char* const kChineseSurnames[] = {"Tan",   "Lim", "Lee", "Wong", "Ng",
                                        "Chong", "Ong", "Teh", "Goh",  "Yap"};
const char* const kChineseGiven[] = {"Wei",  "Ming", "Mei", "Ling", "Kok",  "Hock",
                                     "Siew", "Chee", "Kah", "Yee",  "Boon", "Hui"};
const char* const kIndianMen[] = {"Rajesh", "Suresh", "Ganesan", "Muthu", "Ravi", "Arumugam", "Selvam"};
const char* const kIndianWomen[] = {"Priya", "Kavitha", "Lakshmi", "Devi", "Shanti", "Malini"};
const char* const kIndianFathers[] = {"Subramaniam", "Krishnan",  "Ramasamy",
                                      "Muniandy",    "Nadarajah", "Pillai"};

template <typename Array> QString pick(DemoNames& names, const Array& array)
{
    // One draw per call: an index from 0 to the table's length minus 1, the entry converted from
    // UTF-8.
    return QString::fromUtf8(array[names.below(int(std::size(array)))]);
}

// The short name's letters: the first word of a given name, upper case, at most 10 letters.
QString shortBase(const QString& given)
{
    // For example "Siti Aminah" gives "SITI" and "Mohd Rizal" gives "MOHD".
    return given.section(' ', 0, 0).toUpper().left(10);
}

} // namespace

quint64 DemoNames::nextWord()
{
    // splitmix64: the same sequence on every platform.
    quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int DemoNames::below(int n)
{
    // An n of 1 or less gives 0 without consuming a word, so later draws are not shifted.
    return n <= 1 ? 0 : int(nextWord() % quint64(n));
}

QString DemoNames::uniqueShortName(const QString& base)
{
    QString candidate = base;
    // With "AHMAD" and "AHMAD2" already used, the base "AHMAD" gets "AHMAD3"; reserved names count
    // as used.
    for (int n = 2; m_used.contains(candidate); ++n)
        candidate = base + QString::number(n);
    m_used.insert(candidate);
    return candidate;
}

DemoNames::Person DemoNames::next()
{
    Person p;
    const int kind = below(20);
    // The sex is drawn for every person, Chinese ones included, though their name does not use it.
    const bool woman = below(2) == 1;
    if (kind < 12) {
        const QString given = woman ? pick(*this, kMalayWomen) : pick(*this, kMalayMen);
        p.name = given + (woman ? " binti " : " bin ") + pick(*this, kMalayFathers);
        p.shortName = uniqueShortName(shortBase(given));
    } else if (kind < 17) {
        const QString surname = pick(*this, kChineseSurnames);
        const QString first = pick(*this, kChineseGiven);
        const QString second = pick(*this, kChineseGiven);
        p.name = surname + ' ' + first + ' ' + second;
        // For example Tan Wei Ming gives the base "TANWM".
        p.shortName = uniqueShortName((surname + first.left(1) + second.left(1)).toUpper());
    } else {
        const QString given = woman ? pick(*this, kIndianWomen) : pick(*this, kIndianMen);
        p.name = given + (woman ? " a/p " : " a/l ") + pick(*this, kIndianFathers);
        p.shortName = uniqueShortName(shortBase(given));
    }
    p.name = p.name.left(50);
    return p;
}
