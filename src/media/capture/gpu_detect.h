#pragma once

class CSsGpuDetect {
public:
    // Whether the magnifier method may be used. It may not when a discrete adapter renders and an Intel one
    // drives the display. True when the adapters cannot be read.
    static bool Detect();
};
