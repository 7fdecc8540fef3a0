CREATE TABLE resstatistics (name TEXT PRIMARY KEY, value1 TEXT, value2 TEXT);
