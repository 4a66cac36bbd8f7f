#include "workflow/PlotProbe.h"

#include "hpgl/HpglEngine.h"
#include "platform/Errors.h"
#include "platform/WorkBudget.h"
#include "workflow/Session.h"

namespace korvelin {

bool readsAsPlot(const std::string& path, bool fullHpgl)
{
    // A state of its own: the probe touches nothing the loaded work holds.
    WorkState state;
    Images images;
    HpglEngine engine(state, images);
    try {
        state.SourceFile.assign(path);
        state.SourceFile.reset();
        HpglPass pass;
        pass.fullHpgl = fullHpgl;
        engine.run(pass);
    } catch (const WorkCancelled&) {
        throw;  // the user stopped the load this probe is part of
    } catch (const Error&) {
        return true;
    }
    return looksLikePlot(state.StoppedAt);
}

}  // namespace korvelin
