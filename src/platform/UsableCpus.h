#pragma once
// The processors this process may run on: its CPU affinity (taskset, a container's cpuset), not the machine's count.

namespace crv::platform {

// At least 1.
unsigned UsableCpus();

} // namespace crv::platform
