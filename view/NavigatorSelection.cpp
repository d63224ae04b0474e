/*
 * Keeps one static Source. Each reader returns an empty result until setSource installs the
 * corresponding function, and a later setSource replaces it.
 */
#include "view/NavigatorSelection.h"

namespace
{
NavigatorSelection::Source& source()
{
    static NavigatorSelection::Source s;
    return s;
}
} // namespace

namespace NavigatorSelection
{

QVector<NavigatorLine> lines()
{
    return source().lines ? source().lines() : QVector<NavigatorLine>{};
}

NavigatorLine selectedLine()
{
    return source().selectedLine ? source().selectedLine() : NavigatorLine{};
}

void setSource(Source s)
{
    source() = std::move(s);
}

} // namespace NavigatorSelection
