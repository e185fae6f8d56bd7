// The binary data file: each reader with its checks, and KV2's loading of a file that passes them, for a few steps.

#include "formats/data_file.h"
#include "formats/model_check.h"
#include "formats/run_state.h"
#include "kv2/kv2_object.h"
#include "support/prepared_project.h"
#include "support/scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kovra;
    const fuzz::ScratchFolder& scratch = fuzz::ScratchFolder::Get();
    scratch.Clear();
    const std::string path = scratch.Write("P.BDF", fuzz::AsText(data, size));

    {
        ModelHeader header;
        EventData event;
        static_cast<void>(ReadEventPartFile(path, header, event));
        // One state serves the three reads below. Their results are dropped, so a refusal by one
        // reader does not keep the next from the same bytes.
        RunState state;
        static_cast<void>(ReadRestartState(path, DataFileKind::Project, state));
        static_cast<void>(ReadRestartState(path, DataFileKind::Event, state));
        static_cast<void>(ReadEventEndState(path, state));
        Model completed;
        static_cast<void>(ReadDataFile(path, completed, DataFileKind::Event));
    }

    Model model;
    if (!ReadDataFile(path, model)) return 0;
    // Only a file that reads as a project and shows no fault here goes on to the analysis.
    if (FindAnalysisFault(model.header, model)) return 0;
    fuzz::StepLimit limit(3);
    // The installation is built on the limit, so the limit is declared first and outlives it; both
    // last until the run is over.
    const HostInstallation installation(limit);
    // The run is named without an extension: "P" stands for the P.BDF written above.
    static_cast<void>(kv2::RunKv2(scratch.PathOf("P").c_str(), nullptr, nullptr, nullptr, nullptr, 0, nullptr));
    return 0;
}
