-- The office system's client master in the common database of the server edition: AOCD is the
-- office code under which the personal-number vault keeps a company's numbers (SYSKND 53).
CREATE TABLE CLNTMSTR (
  SYSKND INTEGER NOT NULL,
  CLIENTCD INTEGER NOT NULL,
  AOCD INTEGER,
  PRIMARY KEY (SYSKND, CLIENTCD)
);
