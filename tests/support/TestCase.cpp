/*
 * Ends the last test function's allowances first, then arms the warning check.
 */
#include "TestCase.h"

#include "TestFixture.h"

void TestCase::init()
{
    TestFixture::endAllowedSkips();
    TestFixture::failOnUnexpectedWarnings();
}
