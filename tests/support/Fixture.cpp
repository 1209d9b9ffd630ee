// Shared test fixture.
