-- Year of the year-end adjustment data held by this database; only the first row counts.
CREATE TABLE NENVER (
  NENYEAR INTEGER,
  PRGVER VARCHAR(20)
);

INSERT INTO NENVER (NENYEAR, PRGVER) VALUES (EXTRACT(YEAR FROM CURRENT_DATE), NULL);

-- Conversion log: a database counts as converted to Unicode when its newest entry for version
-- 201506, conversion kind 2, succeeded with processing kind 99.
CREATE TABLE DB_CONVERTLOG (
  SEQ_LOG INTEGER NOT NULL,
  IS_SUCCESS INTEGER,
  CAT_PROC INTEGER,
  INNER_VERSION VARCHAR(20),
  CAT_CONVERT INTEGER,
  PRIMARY KEY (SEQ_LOG)
);

INSERT INTO DB_CONVERTLOG (SEQ_LOG, IS_SUCCESS, CAT_PROC, INNER_VERSION, CAT_CONVERT)
  VALUES (1, 1, 99, '201506', 2);
