// The report tool's tables (entry 72 of the older list): the 24 tables with
// their keys and the report-design dictionary its five parts write, on a
// database created from nothing and on one whose run was cut short.
#include "UPassosAnterioresTeste.h"
#include "schema/steps/UTabelasRelatorios.h"
#include <algorithm>

class TabelasRelatorios : public PassosAnterioresTeste {
protected:
  QString contagens()
  {
    QStringList r;
    for (const auto& p : FPartesDicionarioRelatorios())
      r << valor(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(p.tabela));
    return r.join(',');
  }
  bool parteGravada(const char* nome)
  {
    return valor(QStringLiteral("SELECT COUNT(*) FROM SCRIPTS WHERE SCRIPT = '") + QString::fromLatin1(nome) + "'") ==
           "1";
  }
  void tudoPendente()
  {
    pendente(72);
    for (const auto& p : FPartesDicionarioRelatorios())
      sql(QStringLiteral("DELETE FROM SCRIPTS WHERE SCRIPT = '") + QString::fromLatin1(p.nome) + "'");
  }
};

// A database created from nothing holds the whole dictionary, stored as
// kept: quotes of conditions and captions, NULLs, keys differing only by an
// accent; a run cut short is completed and leaves the rows it found alone;
// one more run changes nothing.
TEST_F(TabelasRelatorios, DicionarioCompletoEConcluidoNaRodadaSeguinte)
{
  EXPECT_TRUE(gravado(72));
  for (const auto& p : FPartesDicionarioRelatorios()) EXPECT_TRUE(parteGravada(p.nome)) << p.nome;
  EXPECT_EQ(contagens(), "59,10,55,988,155");
  // The step's 24 tables, each with its key (the users' query grants are a later table).
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND "
                  "RDB$RELATION_NAME STARTING WITH 'GREL_' AND RDB$RELATION_NAME <> 'GREL_QUERY_USUARIOS'"),
            "24");
  EXPECT_EQ(chave("GREL_QUERY_CAMPOS").section(':', 1), "CODQUERY,CODCAMPO");
  EXPECT_EQ(chave("GREL_AUTO_CAMPOS").section(':', 1), "TABELA,CAMPO,TABELARELAC,CAMPORELAC");
  EXPECT_EQ(chave("GREL_AGRUP_FILTROS").section(':', 1), "CODAGRUP,ABREVQUERY,CODFILTRO");
  EXPECT_EQ(valor("SELECT CONDICAO FROM GREL_AUTO_FILTROS WHERE CODFILTRO = 3"), "$TAB.TIPOPEDIDO=\"51\"");
  EXPECT_EQ(valor("SELECT CONDICAO || '|' || TABELARELAC || '|' || RELACAO FROM GREL_AUTO_FILTROS WHERE CODFILTRO = 1"),
            "$TBR.TPOPERACAO in (\"1\",\"2\",\"3\",\"4\")|CDOPERC|CODOPER=CODOPER");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM GREL_AUTO_FILTROS WHERE TABELARELAC IS NULL AND RELACAO IS NULL"), "9");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM GREL_AUTO_RELACAO WHERE DESCRICAO IS NULL"), "55");
  EXPECT_EQ(valor("SELECT (SELECT COUNT(*) FROM GREL_TABELAS WHERE AJUDA IS NOT NULL) + (SELECT COUNT(*) FROM "
                  "GREL_CAMPOS WHERE AJUDA IS NOT NULL) + (SELECT COUNT(*) FROM GREL_AUTO_CAMPOS WHERE AJUDA IS NOT "
                  "NULL) + (SELECT COUNT(*) FROM GREL_AUTO_FILTROS WHERE AJUDA IS NOT NULL) FROM RDB$DATABASE"),
            "0");
  const QString autoriza = valor("SELECT DESCRICAO FROM GREL_CAMPOS WHERE TABELA = '*' AND CAMPO = 'AUTORIZADIRETA'");
  EXPECT_EQ(autoriza.count('"'), 1) << autoriza.toStdString();
  EXPECT_EQ(valor("SELECT LIST(DESCRICAO, '|') FROM (SELECT DESCRICAO FROM GREL_CAMPOS WHERE CAMPO = 'NOME' ORDER BY "
                  "TABELA)"),
            "Nome|Nome Cliente");
  EXPECT_EQ(valor(QString::fromUtf8("SELECT COUNT(*) FROM GREL_CAMPOS WHERE TABELA = '*' AND CAMPO IN ('USUARIO', "
                                    "'USUÁRIO') AND DESCRICAO = 'Usuário'")),
            "2");
  EXPECT_EQ(valor("SELECT DESCRICAO FROM GREL_CAMPOS WHERE TABELA = '*' AND CAMPO = 'VENCPARC24'"),
            QString::fromUtf8("Vencimento 24ª Parcela"));
  EXPECT_EQ(valor("SELECT DESCRICAO FROM GREL_TABELAS WHERE TABELA = 'PEDIDOC'"), QString::fromUtf8("Pedidos (Cabeçalho)"));
  EXPECT_EQ(valor("SELECT RELACAO FROM GREL_AUTO_CAMPOS WHERE CAMPO = 'CODREQUISITANTE'"),
            "CODREQUISITANTES=CODREQUISITANTE");

  // Cut short: part of the captions gone, one edited by a user, the filters
  // written while their part was not yet recorded.
  sql("DELETE FROM GREL_CAMPOS WHERE CAMPO STARTING WITH 'V';"
      "UPDATE GREL_TABELAS SET DESCRICAO = 'Cidades do Brasil' WHERE TABELA = 'CIDADES';"
      "DELETE FROM GREL_AUTO_RELACAO;"
      "DELETE FROM GREL_TABELAS WHERE TABELA <> 'CIDADES'");
  tudoPendente();
  sql("INSERT INTO SCRIPTS (SCRIPT) VALUES ('PREENCHENDO TABELA AUTO_FILTROS')");
  sql("DELETE FROM GREL_AUTO_FILTROS WHERE CODFILTRO = 10");
  roda({72});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(72));
  // A recorded part is not run again; the others are completed.
  EXPECT_EQ(contagens(), "59,9,55,988,155");
  EXPECT_EQ(valor("SELECT DESCRICAO FROM GREL_TABELAS WHERE TABELA = 'CIDADES'"), "Cidades do Brasil");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM GREL_AUTO_RELACAO WHERE DESCRICAO IS NULL"), "55");

  // Run again from the start, it writes only the filter left out.
  const QString campos = valor("SELECT SUM(HASH(TABELA || CAMPO || DESCRICAO)) FROM GREL_CAMPOS");
  tudoPendente();
  roda({72});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(contagens(), "59,10,55,988,155");
  EXPECT_EQ(valor("SELECT SUM(HASH(TABELA || CAMPO || DESCRICAO)) FROM GREL_CAMPOS"), campos);
  EXPECT_EQ(valor("SELECT DESCRICAO FROM GREL_TABELAS WHERE TABELA = 'CIDADES'"), "Cidades do Brasil");
}

// A row the database refuses: its part keeps the rows written before it,
// writes none after it, reports the row's insertion and shows "Erro :" with
// the cause; the part and the step stay pending and the other parts are
// recorded. Once the cause is gone the next run writes the rest.
TEST_F(TabelasRelatorios, LinhaRecusadaGuardaAsAnterioresEFicaPendente)
{
  sql("DELETE FROM GREL_TABELAS");
  sql("CREATE EXCEPTION E_TESTE_RECUSA 'tabela recusada'");
  sql("CREATE TRIGGER GREL_TABELAS_TESTE FOR GREL_TABELAS BEFORE INSERT AS BEGIN IF (NEW.TABELA = 'CIDADES') THEN "
      "EXCEPTION E_TESTE_RECUSA; END",
      "^");
  tudoPendente();
  const int caixasAntes = int(roteiro->caixas().size());
  roda({72});
  EXPECT_FALSE(gravado(72));
  EXPECT_FALSE(parteGravada("PREENCHENDO TABELA TABELAS"));
  for (const char* p : {"PREENCHENDO TABELA AUTO_CAMPOS", "PREENCHENDO TABELA AUTO_FILTROS",
                        "PREENCHENDO TABELA AUTO_RELACAO", "PREENCHENDO TABELA CAMPOS"})
    EXPECT_TRUE(parteGravada(p)) << p;
  EXPECT_EQ(contagens(), "59,10,55,988,17") << "the 17 tables before CIDADES";
  EXPECT_EQ(valor("SELECT COUNT(*) FROM GREL_TABELAS WHERE TABELA IN ('CIDADES', 'CLASCLI')"), "0");
  ASSERT_EQ(erros.size(), 1);
  EXPECT_TRUE(erros[0].startsWith("fbAtualizaDados/INSERT TAB:GREL_TABELAS | Exceção: ")) << erros[0].toStdString();
  ASSERT_EQ(roteiro->caixas().size(), caixasAntes + 1);
  EXPECT_EQ(roteiro->caixas().last().tipo, TTipoMensagem::Informacao);
  EXPECT_TRUE(roteiro->ultimoTexto().startsWith("Erro :")) << roteiro->ultimoTexto().toStdString();
  EXPECT_TRUE(roteiro->ultimoTexto().contains("tabela recusada")) << roteiro->ultimoTexto().toStdString();

  sql("DROP TRIGGER GREL_TABELAS_TESTE");
  erros.clear();
  roda({72});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(72));
  EXPECT_TRUE(parteGravada("PREENCHENDO TABELA TABELAS"));
  EXPECT_EQ(contagens(), "59,10,55,988,155");
  EXPECT_EQ(roteiro->caixas().size(), caixasAntes + 1);

  // Told not to record itself, a part writes its rows and leaves SCRIPTS alone.
  sql("DELETE FROM GREL_TABELAS WHERE TABELA = 'CIDADES';DELETE FROM SCRIPTS WHERE SCRIPT = 'PREENCHENDO TABELA TABELAS'");
  PPreencheTabelas(*motor({}), QStringLiteral("PREENCHENDO TABELA TABELAS"), false);
  EXPECT_EQ(contagens(), "59,10,55,988,155");
  EXPECT_FALSE(parteGravada("PREENCHENDO TABELA TABELAS"));
}

// The rows whose texts the report dictionary is specified with, as stored:
// every automatic field, every filter and every caption of a column of one
// table whole, and the captions that show how the others read.
TEST_F(TabelasRelatorios, TextosDoDicionarioComoEscritos)
{
  const QStringList autoCampos = {
    "*|CODCLIENTE|CLIENTE|NOME|CODCLIENTE=CODCLIENTE|Nome do Cliente",
    "*|CODPROD|PRODUTO|DESCRICAO|CODPROD=CODPROD|Descrição do Produto",
    "*|CODCIDADE|CIDADES|CIDADE|CODCIDADE=CODCIDADE|Nome da Cidade",
    "*|CODPRAZO|CONDPAG|DESCRICAO|CODPRAZO=CODPRAZO|Condições de Pagamento",
    "*|CONTAREDU|CONTACT|CONTAANAL|CONTAREDU=CONTAREDU|Nº Conta Contábil",
    "*|CODFORNEC|FORNECE|NOME|CODFORNEC=CODFORNEC|Nome do Fornecedor",
    "*|CODFORNEC|FORNECE|NOMEFANTASIA|CODFORNEC=CODFORNEC|Nome Fantasia do Fornecedor",
    "*|CONTAREDU|CONTACT|DESCRICAO|CONTAREDU=CONTAREDU|Conta Contábil",
    "*|CODCLIENTE|CLIENTE|NOMEFANTASIA|CODCLIENTE=CODCLIENTE|Nome Fantasia do Cliente",
    "*|CODBANCO|BANCOS|NOMEBANCO|CODBANCO=CODBANCO|Banco",
    "*|CODFABRIC|CADFABR|DESCRICAO|CODFABRIC=CODFABRIC|Fabricante",
    "*|CODSEGMENTO|CADSEGM|DESCRICAO|CODSEGMENTO=CODSEGMENTO|Segmento de Mercado",
    "*|CODEMPRESA|FILIAIS|NOMEEMPRESA|CODEMPRESA=CODEMPRESA|Nome da Filial",
    "*|CODCART|CARTEIR|DESCRICAO|CODCART=CODCART|Carteira",
    "INVENTA|CODCAUSA|CAUSINV|DESCRICAO|CODCAUSA=CODCAUSA|Causa do Inventário",
    "INVENTAMAT|CODCAUSA|CAUSINVMAT|DESCRICAO|CODCAUSA=CODCAUSA|Causa do Inventário",
    "*|CODFINANCEIRA|FINANCEIRA|DESCRICAO|CODFINANCEIRA=CODFINANCEIRA|Financeira",
    "*|CODOPER|CDOPERC|DESCRICAO|CODOPER=CODOPER|Tipo de Operacao",
    "*|CENTROCUSTO|CENTROCUSTO|DESCRICAO|CENTROCUSTO=CENTROCUSTO|Centro de Custo",
    "*|NOP|CFOP|DESCRICAO|CFOP=NOP|Descrição do CFOP", "*|CFOP|CFOP|DESCRICAO|CFOP=CFOP|Descrição do CFOP",
    "*|CODCLASCLI|CLASCLI|DESCRICAO|CODCLASCLI=CODCLASCLI|Classificação do Cliente",
    "*|CODCOMPRADOR|COMPRADOR|NOME|CODCOMPRADOR=CODCOMPRADOR|Comprador",
    "*|CODFORMA|FORPGTO|DESCFORMA|CODFORMA=CODFORMA|Forma de Pagamento",
    "*|CODGRUPOMAT|GRUPOMATERIAIS|DESCRICAO|CODGRUPOMAT=CODGRUPOMAT|Grupo de Materiais",
    "*|CODGRUPO|GRUPROD|DESCRICAO|CODGRUPO=CODGRUPO|Grupo de Produtos",
    "*|CODIGOHIS|HISTCTB|DESCRICAO|CODIGOHIS=CODIGOHIS|Histórico Contábil",
    "*|CODHISTORICO|HISTPAD|DESCRICAO|CODHISTORICO=CODHISTORICO|Histórico Padrão",
    "*|CODMOEDA|IDENMOE|DESCRICAO|CODMOEDA=CODMOEDA|Moeda",
    "MATERIAIS|CODLOCAL|LOCALMAT|DESCRICAO|CODLOCAL=CODLOCAL|Localização do Material",
    "PRODUTO|CODLOCAL|LOCPROD|DESCRICAO|CODLOCAL=CODLOCAL|Localização do Produto",
    "*|CODMAT|MATERIAIS|DESCRICAO|CODMAT=CODMAT|Materiais",
    "*|CODMENSAGEM|MODELOMENSAGEM|DESCRICAO|CODMENSAGEM=CODMENSAGEM|Modelo de Mensagem",
    "*|CODMOTORISTA|MOTORISTAS|NOMEMOTORISTA|CODMOTORISTA=CODMOTORISTA|Motorista",
    "*|CODMOTORISTA|MOTORISTAS|CNH|CODMOTORISTA=CODMOTORISTA|Carteira de Habilitação",
    "*|CODOPCEL|OPERADORASCEL|NOME|CODOPCEL=CODOPCEL|Operadora de Celular",
    "*|CONTACX|PCONTAS|DESCRICAO|CONTACX=CONTACX|Conta Caixa",
    "PEDIDOI|CODPROD|PRDNCAD|LINHA1|CODEMPRESA=CODEMPRESA&TIPOPEDIDO=TIPOPEDIDO&CODPEDIDO=CODPEDIDO&CODPROD=CODPROD|Descrição Avulsa (1ª Linha)",
    "PEDIDOI|CODPROD|PRDNCAD|LINHA2|CODEMPRESA=CODEMPRESA&TIPOPEDIDO=TIPOPEDIDO&CODPEDIDO=CODPEDIDO&CODPROD=CODPROD|Descrição Avulsa (2ª Linha)",
    "PEDIDOI|CODPROD|PRDNCAD|LINHA3|CODEMPRESA=CODEMPRESA&TIPOPEDIDO=TIPOPEDIDO&CODPEDIDO=CODPEDIDO&CODPROD=CODPROD|Descrição Avulsa (3ª Linha)",
    "PROPOSTAMAT|CODCOTACAO|PROPOSTAMATCOMPL|NOMEFORNECEDOR|CODEMPRESA=CODEMPRESA&CODCOTACAO=CODCOTACAO&CODFORNEC=CODFORNEC|Nome do Fornecedor",
    "PROPOSTAMAT|CODCOTACAO|PROPOSTAMATCOMPL|CONTATO|CODEMPRESA=CODEMPRESA&CODCOTACAO=CODCOTACAO&CODFORNEC=CODFORNEC|Contato",
    "PROPOSTAMAT|CODCOTACAO|PROPOSTAMATCOMPL|TELEFONE|CODEMPRESA=CODEMPRESA&CODCOTACAO=CODCOTACAO&CODFORNEC=CODFORNEC|Telefone",
    "*|CODREQUISITANTE|REQUISITANTES|DESCRICAO|CODREQUISITANTES=CODREQUISITANTE|Requisitante",
    "*|CODROTA|ROTAS|NOMEROTA|CODROTA=CODROTA|Rota",
    "*|CODSEGURADORA|SEGURADORAS|DESCRICAO|CODSEGURADORA=CODSEGURADORA|Seguradora",
    "*|CODSETOR|SETOR|DESCRICAO|CODSETOR=CODSETOR|Setor",
    "*|CODSTATUS|STATUSENTREGA|DESCRICAO|CODSTATUS=CODSTATUS|Status de Entrega",
    "*|CODSTATUSOS|STATUSOS|DESCRICAOSTATUSOS|CODSTATUSOS=CODSTATUSOS|Status da OS",
    "*|CODSUBGRUPO|SUBGRUP|DESCRICAO|CODGRUPO=CODGRUPO&CODSUBGRUPO=CODSUBGRUPO|Subgrupo",
    "*|CODSUBGRUPOMAT|SUBGRUPOMATERIAIS|DESCRICAO|CODGRUPOMAT=CODGRUPOMAT&CODSUBGRUPOMAT=CODSUBGRUPOMAT|Subgrupo",
    "*|CODTECNICO|TECNICO|NOMETECNICO|CODTECNICO=CODTECNICO|Técnico",
    "*|TIPOCONTATO|TIPOCON|DESCRICAO|TIPOCONTATO=TIPOCONTATO|Tipo de Contato",
    "*|TIPODOCTO|TIPODOC|DESCTIPO|TIPODOCTO=TIPODOCTO|Tipo de Documento",
    "*|CODTIPOOS|TIPOOS|DESCRICAOTIPOOS|CODTIPOOS=CODTIPOOS|Tipo da OS",
    "*|CODTIPOSERVICO|TIPOSERVICO|DESCRICAOTIPOSERVICO|CODTIPOSERVICO=CODTIPOSERVICO|Tipo de Serviço",
    "*|CODTVENDA|TIPOVENDA|DESCRICAO|CODTVENDA=CODTVENDA|Tipo de Venda",
    "*|CODTRANSPT|TRANSPT|NOME|CODTRANSPT=CODTRANSPT|Transportadora",
    "*|CODVENDEDOR|VENDEND|NOME|CODVENDEDOR=CODVENDEDOR|Vendedor",
  };
  const QStringList autoFiltros = {
    R"(1|.PEDIDOC.|$TBR.TPOPERACAO in ("1","2","3","4")|Pedido Venda|CDOPERC|CODOPER=CODOPER)",
    R"(2|.PEDIDOC.PEDIDOI.|($TAB.TIPOPEDIDO="55" and ($TAB.CODPEDIDOVENDA is Null or )"
    R"($TAB.CODPEDIDOVENDA = ""))|Pedido PDV|<null>|<null>)",
    R"(3|.PEDIDOC.PEDIDOI.|$TAB.TIPOPEDIDO="51"|Pedido NF|<null>|<null>)",
    R"(4|.PEDIDOC.PEDIDOI.|$TAB.TIPOPEDIDO="56"|Pedido ECF|<null>|<null>)",
    R"(5|.PEDIDOC.PEDIDOI.|($TAB.TIPOPEDIDO="55" and $TAB.CODPEDIDOVENDA is not Null and )"
    R"($TAB.CODPEDIDOVENDA <> "")|Trocas PDV|<null>|<null>)",
    R"(9|.ORCCABE.|$TAB.VENDATROCA="V"|Orçamento de Venda|<null>|<null>)",
    R"(6|.PRODUTO.|($TAB.SUBSTRIB is not Null and $TAB.SUBSTRIB = "S")|Produto de Substituição Tributária|)"
    R"(<null>|<null>)",
    R"(7|.PRODUTO.|$TAB.TIPOPROD="R"|Produto Revenda|<null>|<null>)",
    R"(8|.PRODUTO.|$TAB.TIPOPROD="S"|Produto Serviço|<null>|<null>)",
    R"(10|.ORCCABE.|$TAB.VENDATROCA="T"|Orçamento de Troca|<null>|<null>)",
  };
  const QStringList camposDeUmaTabela = {
    "CLIENTE|NOME|Nome Cliente", "PRODUTO|SUGESTAO|Sugestão de Preço", "PEDIDOC|DATAPOSPAGO|Data Celular Pós Pago",
    "MOVIMEN|SIMULADO|Movimento de Caixa Simulado", "COMPRADOR|LIMITESEMAUTORIZACAO|Valor Máx. Permitido para OC",
    "CONTSER|ULTIMOMOV|Sequência", "PRDNCAD|LINHA1|1ª Linha da Descrição", "PRDNCAD|LINHA2|2ª Linha da Descrição",
    "PRDNCAD|LINHA3|3ª Linha da Descrição", "FORPGTO|DESCFORMA|Descrição", "INVENTASERIE|NUMSERIE|Nº de Série",
    "INVENTASERIE|USASERIE|Usa a Série", "LANCCTB|NATUREZA|Natureza do Lançamento",
    "LIBERAORC|DADOS|Informações sobre o Orçamento", "LIBERAPEDIDO|DADOS|Informações sobre o Pedido",
    "OPERADORASCEL|EXTENSAOENDERECO|Extensão da URL de Mala Direta p/Celular",
    "LIQRECEBERCHEQUEPRECABEC|EMPRESA|Empresa Responsável pelo Lançamento",
    "LIQRECEBERCHEQUEPRE|EMPRESA|Empresa Responsável pelo Lançamento", "MOTORISTAS|CATEGORIA|Categoria CNH",
    "CADOPER|SANGRIA|Tem Acesso à Sangria", "CADOPER|CANCELAITEM|Tem Acesso ao Cancelamento de Itens",
    "CADOPER|CANCELAVENDA|Tem Acesso ao Cancelamento de Venda", "CADOPER|LEITURAX|Tem Acesso à Leitura X",
    "CADOPER|LEITURAZ|Tem Acesso à Leitura Z", "CADOPER|LEITURAMEMORIA|Tem Acesso à Memória Fiscal",
    "CADOPER|ABERTURAGAVETA|Pode Abrir Gaveta", "CADOPER|CANCELAATUAL|Pode Cancelar Cupom Atual",
    "CADSIMILAR|CODPROD2|Cód. Produto Similar", "ROTAS|COMPOSICAO|Composição da Rota",
    "SUBGRADE|TIPODIVISAO|Principal/Secundária", "CDOPERC|MAPAVENDA|Considerado em Vendas",
    "TIPOVENDA|USARPRECO|Preço a ser Usado", "TRANSPT|CADFORNECEDOR|Cad. em Fornecedor",
    "VENDPDV|ITEM|Nº do Ítem do Cupom", "VEICULOS|CHASSI|Nº do Chassi", "VEICULOS|MARCAMODELO|Marca/Modelo",
    "VEICULOS|VENCIMENTODOCTO|Vencimento da Documentação", "VEICULOS|ESTADOVEICULO|Estado/Condições do Veículo",
  };
  const QStringList legendasDeCampos = {
    "*|ALIQICM|Alíq. ICM", "*|CODCLIENTE|Cód. Cliente", "*|CODSEGMENTO|Cód. Segmento Mercado",
    "*|DT_CADASTRO|Data Cadastro", "*|DATAENTREGA|Data Entrega", "*|VLRACRESCIMO|Valor Acréscimo",
    "*|VALORPAGO|Valor Pago", "*|BAIRROCOB|Bairro Cobrança", "*|CEPENT|CEP Entrega", "*|CAMPOLIVRE1|Campo Livre 1",
    "*|VENCPARC01|Vencimento 1ª Parcela", "*|VLRPARC01|Valor 1ª Parcela", "*|DT_PARC1|Data 1ª Parcela",
    "*|DOCTOFORNEC01|Documento 1ª Parcela", "*|CODROTA2|Cód. da 2ª Rota", "*|PRECO2|2º Preço",
    "*|DESCRICAO2|2ª Linha da Descrição", "*|PR_ULT_ENT1|Preço da Última Entrada",
    "*|PR_ULT_ENT2|Preço da Penúltima Entrada", "*|PR_ULT_ENT3|Preço da Antepenúltima Entrada",
    "*|ALIQICMSREG00|Alíquota de ICMS na Região 00", "*|CGCCPF|CGC/CPF", "*|PESSOA_FJ|Pessoa Física/Jurídica",
    "*|FATURADO|Faturado?", "*|DESCONTOPERC|Desconto (%)", "*|NOME|Nome", "*|VENCPARC24|Vencimento 24ª Parcela",
  };
  const QStringList legendasDeTabelas = {
    "CLIENTE|Clientes", "PEDIDOC|Pedidos (Cabeçalho)", "PEDIDOI|Pedidos (Itens)", "DOCUPAG|Contas a Pagar",
    "MOVIPAG|Contas a Pagar (Movimentação)", "SALDOSC|Saldos do Caixa, por Mês", "SALDOST|Saldos do Caixa, por Dia",
    "MATERIAIS|Matérias Primas", "COTACAOCMAT|Cotações de Matérias Primas (Cabeçalhos)",
    "COTACAOIMAT|Cotações de Matérias Primas (Itens)", "PROPOSTAMATCOMPL|Propostas (Matérias Primas) - Complemento",
    "CONTROLEENTREGACABEC|Controles de Entrega por Rota (Cabeçalhos)", "CFOP|CFOP", "CEP|CEP",
  };
  const auto ordenadas = [this](const char* consulta) {
    QStringList r = linhas(QString::fromLatin1(consulta));
    std::sort(r.begin(), r.end());
    return r;
  };
  const auto ordenada = [](QStringList l) {
    std::sort(l.begin(), l.end());
    return l;
  };
  EXPECT_EQ(ordenadas("SELECT TABELA, CAMPO, TABELARELAC, CAMPORELAC, RELACAO, DESCRICAO FROM GREL_AUTO_CAMPOS"),
            ordenada(autoCampos));
  EXPECT_EQ(ordenadas("SELECT CODFILTRO, TABELA, CONDICAO, DESCRICAO, TABELARELAC, RELACAO FROM GREL_AUTO_FILTROS"),
            ordenada(autoFiltros));
  EXPECT_EQ(ordenadas("SELECT TABELA, CAMPO, DESCRICAO FROM GREL_CAMPOS WHERE TABELA <> '*'"),
            ordenada(camposDeUmaTabela));
  const QStringList campos = linhas("SELECT TABELA, CAMPO, DESCRICAO FROM GREL_CAMPOS WHERE TABELA = '*'");
  for (const QString& l : legendasDeCampos) EXPECT_TRUE(campos.contains(l)) << l.toStdString();
  const QStringList tabelas = linhas("SELECT TABELA, DESCRICAO FROM GREL_TABELAS");
  for (const QString& l : legendasDeTabelas) EXPECT_TRUE(tabelas.contains(l)) << l.toStdString();
}
