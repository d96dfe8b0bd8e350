CREATE OR ALTER PROCEDURE MOVIBAN_TRAVACONTA (PCODEMPRESA CHAR(2), PCODBANCO CHAR(4), PCODAGEN CHAR(5), PCONTA VARCHAR(15))
AS
BEGIN
  /* The account's row in MOVIBANCONTA, held to the end of the transaction:
     two workstations moving one account's balances take it in turn, so the
     later one reads every movement the other committed, also on the
     account's first movement or one dated before all others. A row made by
     the other meanwhile is found once the other commits. */
  UPDATE MOVIBANCONTA C SET C.CODEMPRESA = C.CODEMPRESA
   WHERE C.CODEMPRESA = :PCODEMPRESA AND C.CODBANCO = :PCODBANCO AND C.CODAGEN = :PCODAGEN AND C.CONTA = :PCONTA;
  IF (ROW_COUNT = 0) THEN
  BEGIN
    INSERT INTO MOVIBANCONTA (CODEMPRESA, CODBANCO, CODAGEN, CONTA) VALUES (:PCODEMPRESA, :PCODBANCO, :PCODAGEN, :PCONTA);
    WHEN GDSCODE UNIQUE_KEY_VIOLATION, GDSCODE NO_DUP DO
      UPDATE MOVIBANCONTA C SET C.CODEMPRESA = C.CODEMPRESA
       WHERE C.CODEMPRESA = :PCODEMPRESA AND C.CODBANCO = :PCODBANCO AND C.CODAGEN = :PCODAGEN AND C.CONTA = :PCONTA;
  END
END
