// Runs the batch command in this process and keeps what it printed.
#pragma once

#include "app/BatchCommand.h"

#include <sstream>
#include <string>
#include <vector>

namespace korvelin::test {

struct BatchRun {
    int code;
    std::string out;
    std::string err;
};

inline BatchRun runBatch(const std::vector<std::string>& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    const int code = runBatchCommand(arguments, out, err);
    return {code, out.str(), err.str()};
}

}  // namespace korvelin::test
