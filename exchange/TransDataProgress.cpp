/*
 * Keeps the last progress caption and value and forwards each one to the registered target, when
 * it has that function.
 */
#include "exchange/TransDataProgress.h"

#include <algorithm>

namespace TransDataProgress
{

namespace
{
Target gTarget;
QString gCaption;
double gValue = 0;
} // namespace

void setTarget(Target target)
{
    gTarget = std::move(target);
}

void setCaption(const QString& caption)
{
    gCaption = caption;
    // A target whose function is empty only has the value stored.
    if (gTarget.setCaption)
        gTarget.setCaption(caption);
}

void setValue(double percent)
{
    // For example, 120 is stored and sent as 100, and -5 as 0.
    gValue = std::clamp(percent, 0.0, 100.0);
    if (gTarget.setValue)
        gTarget.setValue(gValue);
}

QString caption()
{
    return gCaption;
}

double value()
{
    return gValue;
}

} // namespace TransDataProgress
