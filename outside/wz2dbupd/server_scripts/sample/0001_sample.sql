-- The sample company's department, pay systems and open pay dates in a server company database,
-- as the embedded sample has them: salary on the 25th of each month of the processing year,
-- bonuses on the 10th of June and December.
INSERT INTO BUKA (ID, BEGINNO, EXTRACTNO, CD, NAME, SHORTNAME, LARGESTID, ADJUSTCOUNT,
                  SYOTEIDAY, SYOTEITIME, SECCUSTOM, KKENPOCUSTOM)
  VALUES (1, 1, 2147483647, 1, '本社', '本社', 0, 0, 20, 160, '2', '2');

INSERT INTO STAIKEI (ID, BEGINNO, EXTRACTNO, CD, NAME, ADJUSTCOUNT)
  VALUES (1, 1, 2147483647, 1, '月給', 0);

INSERT INTO BTAIKEI (ID, BEGINNO, EXTRACTNO, CD, NAME, ADJUSTCOUNT)
  VALUES (1, 1, 2147483647, 1, '賞与', 0);

INSERT INTO SHIKYUBI (ID, SUPM, SUPDATE, BONUSDIV, SYSID, RENEWNO)
  SELECT m + 1, CAST(SYSTEMYEAR + make_interval(months => m) AS date),
         CAST(SYSTEMYEAR + make_interval(months => m, days => 24) AS date), '1', 1, 2147483647
  FROM KANYO, generate_series(0, 11) AS m WHERE EXTRACTNO = 2147483647;

INSERT INTO SHIKYUBI (ID, SUPM, SUPDATE, BONUSDIV, SYSID, RENEWNO)
  SELECT 13 + b, CAST(SYSTEMYEAR + make_interval(months => 5 + 6 * b) AS date),
         CAST(SYSTEMYEAR + make_interval(months => 5 + 6 * b, days => 9) AS date), '2', 1, 2147483647
  FROM KANYO, generate_series(0, 1) AS b WHERE EXTRACTNO = 2147483647;
