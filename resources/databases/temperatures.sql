CREATE TABLE camera1 (insertTime INTEGER);
