/*
 * Swaps in a new OpenMP thread limit and restores the saved one on destruction.
 */
#include "OpenMpThreads.h"

#ifdef _OPENMP
#include <omp.h>
#endif

OpenMpThreads::OpenMpThreads([[maybe_unused]] int most)
{
#ifdef _OPENMP
    m_before = omp_get_max_threads();
    omp_set_num_threads(most);
#endif
}

OpenMpThreads::~OpenMpThreads()
{
#ifdef _OPENMP
    omp_set_num_threads(m_before);
#endif
}
