/*
 * Gives the queue entry's virtual destructor its single out-of-line definition.
 */
#include "Msg.h"

XMsg::~XMsg() = default;
