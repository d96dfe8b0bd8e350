CREATE OR ALTER PROCEDURE PTIPO_MOV (
  PTIPOMOV VARCHAR(2))
RETURNS (
  MRETORNO VARCHAR(50))
AS
BEGIN
  /* The description of a movement type; NULL for an unknown one. */
  MRETORNO = NULL;
  IF (PTIPOMOV = '01') THEN MRETORNO = 'Entrada';
  ELSE IF (PTIPOMOV = '02') THEN MRETORNO = 'Ent. Invent.';
  ELSE IF (PTIPOMOV = '04') THEN MRETORNO = 'Inic. Est.';
  ELSE IF (PTIPOMOV = '05') THEN MRETORNO = 'Entradas';
  ELSE IF (PTIPOMOV = '06') THEN MRETORNO = 'Ent. propria';
  ELSE IF (PTIPOMOV = '07') THEN MRETORNO = 'Permuta';
  ELSE IF (PTIPOMOV = '08') THEN MRETORNO = 'Troca por Orçamento';
  ELSE IF (PTIPOMOV = '09') THEN MRETORNO = 'Ent. Troca';
  ELSE IF (PTIPOMOV = '10') THEN MRETORNO = 'Inic Estoq por Elim';
  ELSE IF (PTIPOMOV = '11') THEN MRETORNO = 'Entrada Acabados';
  ELSE IF (PTIPOMOV = '12') THEN MRETORNO = 'Ent. Tranf. Estoque';
  ELSE IF (PTIPOMOV = '13') THEN MRETORNO = 'Compra Usado';
  ELSE IF (PTIPOMOV = '14') THEN MRETORNO = 'Dev. Empr.';
  ELSE IF (PTIPOMOV = '16') THEN MRETORNO = 'Ent. Hortifruti.';
  ELSE IF (PTIPOMOV = '17') THEN MRETORNO = 'Ent. Subdivisão.';
  ELSE IF (PTIPOMOV = '18') THEN MRETORNO = 'Ent. Correc. Apont.';
  ELSE IF (PTIPOMOV = '19') THEN MRETORNO = 'Ent. Desmontagem';
  ELSE IF (PTIPOMOV = '45') THEN MRETORNO = 'Ent. Medição Física';
  ELSE IF (PTIPOMOV = '51') THEN MRETORNO = 'Saida ';
  ELSE IF (PTIPOMOV = '52') THEN MRETORNO = 'Sd. Invent.';
  ELSE IF (PTIPOMOV = '54') THEN MRETORNO = 'Saida ';
  ELSE IF (PTIPOMOV = '55') THEN MRETORNO = 'Saída PDV';
  ELSE IF (PTIPOMOV = '56') THEN MRETORNO = 'Saída ECF';
  ELSE IF (PTIPOMOV = '58') THEN MRETORNO = 'Venda de Orçamento';
  ELSE IF (PTIPOMOV = '59') THEN MRETORNO = 'Venda Acum. ECF';
  ELSE IF (PTIPOMOV = '61') THEN MRETORNO = 'Saída Material';
  ELSE IF (PTIPOMOV = '64') THEN MRETORNO = 'Saída Transf. Estoque';
  ELSE IF (PTIPOMOV = '65') THEN MRETORNO = 'Saída OS';
  ELSE IF (PTIPOMOV = '67') THEN MRETORNO = 'Emprestimo';
  ELSE IF (PTIPOMOV = '69') THEN MRETORNO = 'Venda de Papel';
  ELSE IF (PTIPOMOV = '70') THEN MRETORNO = 'Saida Correc. Apont.';
  ELSE IF (PTIPOMOV = '71') THEN MRETORNO = 'Saída Subdivisão.';
  ELSE IF (PTIPOMOV = '72') THEN MRETORNO = 'Saída Desmontagem';
  ELSE IF (PTIPOMOV = '95') THEN MRETORNO = 'Saída Medição Física';
  ELSE IF (PTIPOMOV = '96') THEN MRETORNO = 'Saída Encerrante';
  SUSPEND;
END
