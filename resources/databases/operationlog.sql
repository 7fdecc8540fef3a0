-- One day of the operation log. "recordpassword" holds the access level's name.

CREATE TABLE RECORD (recordtime TEXT, recordpassword TEXT, remarks TEXT);
