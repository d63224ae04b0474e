#pragma once

#include <QString>
#include <QVector>

#include "platform/QelError.h"

// Row i (1 to size) of a data class's loaded arrays; any other index is error 9, as an array
// subscript outside its bounds always was.
template <typename T> const T& oneBased(const QVector<T>& rows, int i, const char* source)
{
    if (i < 1 || i > rows.size())
        throw QelError(9, QStringLiteral("Subscript out of range"), QString::fromLatin1(source));
    return rows[i - 1];
}

template <typename T> T& oneBased(QVector<T>& rows, int i, const char* source)
{
    if (i < 1 || i > rows.size())
        throw QelError(9, QStringLiteral("Subscript out of range"), QString::fromLatin1(source));
    return rows[i - 1];
}
