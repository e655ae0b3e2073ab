#pragma once

// A node of the example host as the screen-to-screen benchmark measures it: its CPU time and its peak
// memory, from /proc.

#include "bench/host_node.h"

namespace bench::screen_to_screen {

class Host : public bench::HostNode {
public:
    using HostNode::HostNode;

    double CpuSeconds() const;
    double PeakMegabytes() const;
};

}  // namespace bench::screen_to_screen
