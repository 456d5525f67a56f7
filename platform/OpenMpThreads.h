#pragma once

// While one lives, the OpenMP work the calling thread starts (inside the libraries it
// calls) runs on at most that many threads. With one there are no worker threads,
// so none spins waiting for the next piece of work. Where the program is built
// without OpenMP it does nothing.
class OpenMpThreads
{
public:
    explicit OpenMpThreads(int most);
    ~OpenMpThreads();
    OpenMpThreads(const OpenMpThreads&) = delete;
    OpenMpThreads& operator=(const OpenMpThreads&) = delete;

private:
    int m_before = 0;
};
