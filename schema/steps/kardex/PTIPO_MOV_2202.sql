CREATE OR ALTER PROCEDURE PTIPO_MOV (PTIPOMOV VARCHAR(2))
RETURNS (MRETORNO VARCHAR(50))
AS
BEGIN
  /* The name of a stock movement type; null for a type not listed. */
  MRETORNO = CASE PTIPOMOV
    WHEN '01' THEN 'Entrada'
    WHEN '02' THEN 'Ent. Invent.'
    WHEN '04' THEN 'Inic. Est.'
    WHEN '05' THEN 'Entradas'
    WHEN '06' THEN 'Ent. propria'
    WHEN '07' THEN 'Permuta'
    WHEN '08' THEN 'Troca por Orcamento'
    WHEN '09' THEN 'Ent. Troca'
    WHEN '10' THEN 'Inic Estoq por Elim'
    WHEN '11' THEN 'Entrada Acabados'
    WHEN '12' THEN 'Ent. Tranf. Estoque'
    WHEN '13' THEN 'Compra Usado'
    WHEN '14' THEN 'Dev. Empr.'
    WHEN '16' THEN 'Ent. Hortifruti.'
    WHEN '17' THEN 'Ent. Subdivisao.'
    WHEN '45' THEN 'Ent. Medicao Fisica'
    WHEN '51' THEN 'Saida '
    WHEN '52' THEN 'Sd. Invent.'
    WHEN '54' THEN 'Saida '
    WHEN '55' THEN 'Saida PDV'
    WHEN '56' THEN 'Saida ECF'
    WHEN '58' THEN 'Venda de Orcamento'
    WHEN '59' THEN 'Venda Acum. ECF'
    WHEN '61' THEN 'Saida Material'
    WHEN '64' THEN 'Saida Transf. Estoque'
    WHEN '65' THEN 'Saida OS'
    WHEN '67' THEN 'Emprestimo'
    WHEN '69' THEN 'Venda de Papel'
    WHEN '71' THEN 'Saida Subdivisao.'
    WHEN '95' THEN 'Saida Medicao Fisica'
    WHEN '96' THEN 'Saida Encerrante'
    ELSE NULL
  END;
  SUSPEND;
END
