#pragma once
// The memory this process holds, as the system counts it: the resident set now and its peak. The peak
// can be started again (Linux's clear_refs), so that each part of a long run has a peak of its own.
class ProcessMemory {
public:
    /// Resident memory now (VmRSS). [Units: MB] 0 when the system does not say.
    static double ResidentMegabytes();
    /// The most resident memory since the process started or the peak was last started again (VmHWM).
    /// [Units: MB] 0 when the system does not say.
    static double PeakMegabytes();
    /// Starts the peak again from the memory held now; false where the system does not allow it (the
    /// peak then runs on from the start of the process).
    static bool RestartPeak();
};
