#pragma once

#include <QString>

namespace gw {

// Where the commands report as they work: the InfoList's lines and the
// progress bar. The window implements it over its controls (InfoListReport);
// a command holds only this.
class Report {
public:
    virtual ~Report() = default;
    // One line added to the InfoList, the newest kept in view.
    virtual void line(const QString& text) = 0;
    // 0..100; shown at the next yield, not at once.
    virtual void progress(int percent) = 0;
};

}  // namespace gw
