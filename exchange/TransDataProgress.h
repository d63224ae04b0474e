#pragma once

#include <QString>
#include <functional>

// The transfer window's progress frame caption (fraProgress) and bar (pbTransData, 0 to 100) as the
// older exchange routines write them. The transfer window hands its own frame and bar over with
// setTarget; the last values written are kept either way, so a window that registers later, and
// the tests, read them.
namespace TransDataProgress
{
struct Target {
    std::function<void(const QString&)> setCaption;
    std::function<void(double)> setValue;
};

void setTarget(Target target);
void setCaption(const QString& caption);
// Values outside 0 to 100 are brought into that range.
void setValue(double percent);
QString caption();
double value();
} // namespace TransDataProgress
