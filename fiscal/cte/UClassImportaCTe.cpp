/*
 * Gives the empty reader's virtual destructor its one out-of-line definition.
 */
#include "fiscal/cte/UClassImportaCTe.h"

TClassImportaCTe::~TClassImportaCTe() = default;
