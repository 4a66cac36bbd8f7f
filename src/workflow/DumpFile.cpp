/*
 * Writes a raster as BMP into an AtomicOutput; only the closing commit puts it at the path.
 */
#include "workflow/DumpFile.h"

#include "platform/BmpFile.h"
#include "workflow/AtomicOutput.h"

namespace korvelin {

void saveDump(const Bitmap& raster, const std::string& path, const std::vector<ProtectedInput>& inputs)
{
    AtomicOutput output(path, inputs);
    writeBmp(raster, output.file());
    output.commit();
}

}  // namespace korvelin
