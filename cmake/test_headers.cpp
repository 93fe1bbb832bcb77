// The one source of dorv_test_headers, the target that builds the tests' precompiled header.
