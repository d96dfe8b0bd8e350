#pragma once
// Fixture of the item tax groups: the sample invoice with its one item, the
// branch in RS and the customer in SP; a builder writes a fresh imposto that
// takes the place of the sample's, and the whole document is validated.
#include "UNFeTeste.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/sessao/USessao.h"
#include "fiscal/nfe/UConsultasNFe.h"
#include <QFile>
#include <functional>
#include <libxml/parser.h>

class ImpostosNFe : public TesteNFe {
protected:
  using G = TClassGerarXmlNfe;
  using V = QList<QPair<QString, QVariant>>;
  // What a builder receives: the document, the new imposto, the item's prod,
  // and the item and header rows.
  using TGerar = std::function<void(xmlDocPtr, xmlNodePtr, xmlNodePtr, const TConsulta&, const TConsulta&)>;

  teste::TNotaNFeTeste n;
  TContextoNFe contexto;
  TSessaoNFe s;
  bool novoDocumento = true; // each build starts a document (its parameters read again)
  QString validacao;         // the schema's verdict, empty when valid
  QString linhaProd;         // the item's prod after the build

  void SetUp() override
  {
    TesteNFe::SetUp();
    n = teste::criarNotaNFeAmostra(conexao());
    s = sessao();
    executar(QStringLiteral("UPDATE OR INSERT INTO ESTADOS (ESTADO, ALIQICM) VALUES ('RS', 17) MATCHING (ESTADO)"));
    executar(QStringLiteral("UPDATE OR INSERT INTO ESTADOS (ESTADO, ALIQICM) VALUES ('SP', 18) MATCHING (ESTADO)"));
    cliente({{"ESTADO", "SP"}});
    // The tax estimates read the branch of the login.
    TSessao::get()->setFilialLogada(QStringLiteral("01"));
  }
  void TearDown() override
  {
    TSessao::get()->setFilialLogada(QString());
    TesteNFe::TearDown();
  }
  // The sample invoice ready for the whole document: every group registered,
  // issuer and recipient with their addresses, the XML folder and the NF-e
  // 4.00 schema, a Simples Nacional issuer with CSOSN 0102.
  void prepararDocumentoCompleto(const QString& pastaXml)
  {
    G::PRegistrarDocumentoCompleto();
    // The sample's issuer and recipient with their addresses.
    inserir("CIDADES", {{"CODCIDADE", "90002"}, {"CIDADE", "SAO PAULO"}, {"ESTADO", "SP"}, {"CODMUNICIPIO", "3550308"}});
    teste::atualizarLinha(conexao(), "FILIAIS",
                          {{"RAZAOSOCIAL", "UMA RAZAO SOCIAL DE TESTE QUALQUER"}, {"ENDERECO", "Rua dos Testes"},
                           {"NUMERO", "1020"}, {"BAIRRO", "Centro"}, {"CEP", "93800-000"}, {"TELEFONE", "5190909090"},
                           {"INSCEST", "0018000762"}},
                          {{"CODEMPRESA", "01"}});
    cliente({{"ESTADO", "SP"}, {"BAIRRO", "Centro"}, {"CODCIDADE", "90002"}, {"CEP", "04207040"}, {"FONE", "5190909090"}});
    inserir("COMPCLIE", {{"CODCLIENTE", n.codCliente}, {"ENDERECONFE", "Av. Teste"}, {"NUMERONFE", "2040"}});
    executar(QStringLiteral("UPDATE PARANFE SET DIRETORIOXML = '%1', DIRETORIOXSD = '%2', PORTALFISCAL = "
                            "'http://www.portalfiscal.inf.br/nfe' WHERE CODEMPRESA = '01'")
               .arg(pastaXml, QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/nfe/PL_009_V4")));
    executar(QStringLiteral("DELETE FROM PARANFEXSD WHERE TIPOARQUIVO = 'NFE'"));
    inserir(QStringLiteral("PARANFEXSD"), {{"IDNFEXSD", 9001}, {"TIPOARQUIVO", "NFE"}, {"ORDEM", 1},
                                           {"NOMEARQUIVO", "nfe_v4.00.xsd"}, {"VERSAOXML", "4.00"}});
    executar(QStringLiteral("UPDATE OR INSERT INTO CLASFISC (CODCLASFIS, CODIGONCM) VALUES ('01', '64011000') MATCHING "
                            "(CODCLASFIS)"));
    executar(QStringLiteral("UPDATE PRODUTO SET CODCLASFIS = '01'"));
    teste::atualizarLinha(conexao(), "FILIAIS", {{"REGIMETRIBUTARIO", "S"}}, {{"CODEMPRESA", "01"}});
    item({{"CODTRIBUT", "000"}, {"CODCSOSN", "0102"}, {"TOTDESCITEM", 0}});
  }
  void item(const V& c)
  {
    if (!c.isEmpty()) teste::atualizarLinha(conexao(), "NFSAIDI", c, {{"CODEMPRESA", "01"}, {"NUMNF", n.numNf}});
  }
  void produto(const V& c)
  {
    if (!c.isEmpty()) teste::atualizarLinha(conexao(), "PRODUTO", c, {{"CODPROD", n.codProd}});
  }
  void cliente(const V& c)
  {
    if (!c.isEmpty()) teste::atualizarLinha(conexao(), "CLIENTE", c, {{"CODCLIENTE", n.codCliente}});
  }
  void chaveFilial(const QString& chave, int valor)
  {
    executar(QStringLiteral("DELETE FROM PARADIVEMP WHERE ID_DESCRICAO = '%1'").arg(chave));
    teste::gravarChaveParametro(conexao(), chave, valor, QDate(), QStringLiteral("01"));
  }

  // The invoice's header and item rows, as the assembly reads them.
  void abrirNota(TConsulta& cab, TConsulta& itens)
  {
    const nfe::TValores nota = {{QStringLiteral("PCODEMPRESA"), QStringLiteral("01")},
                                {QStringLiteral("PNUMNF"), n.numNf},
                                {QStringLiteral("PSERIE"), n.serie}};
    nfe::abrir(cab, G::FSqlCabecalho(), nota);
    nfe::abrir(itens, G::FSqlItens(QStringLiteral("0"), FExisteTabela(conexao(), QStringLiteral("PRODUTOANP"))), nota);
  }
  // The sample document (the caller frees it).
  static xmlDocPtr lerAmostra()
  {
    return xmlReadFile(QFile::encodeName(teste::arquivoNfeAmostra()).constData(), nullptr, XML_PARSE_NOBLANKS);
  }

  // Builds into the sample's first det and gives the new imposto as one line.
  QString imposto(const TGerar& gerar)
  {
    if (novoDocumento) contexto = TContextoNFe();
    TConsulta cab(conexao());
    TConsulta itens(conexao());
    abrirNota(cab, itens);
    xmlDocPtr amostra = lerAmostra();
    xmlNodePtr det = teste::nfeFilho(teste::nfeFilho(xmlDocGetRootElement(amostra), "infNFe"), "det");
    xmlNodePtr velho = teste::nfeFilho(det, "imposto");
    xmlNodePtr novo = G::FCriarElemento(amostra, QStringLiteral("imposto"));
    xmlFreeNode(xmlReplaceNode(velho, novo));
    QString r;
    try {
      gerar(amostra, novo, teste::nfeFilho(det, "prod"), itens, cab);
      r = teste::nfeLinha(novo);
      linhaProd = teste::nfeLinha(teste::nfeFilho(det, "prod"));
      validacao.clear();
      if (!teste::nfeValidaNoEsquema(amostra, &validacao) && validacao.isEmpty()) validacao = QStringLiteral("inválido");
    } catch (...) {
      xmlFreeDoc(amostra);
      throw;
    }
    xmlFreeDoc(amostra);
    return r;
  }
  QString icms(const QString& crt = QStringLiteral("3"))
  {
    return imposto([&](xmlDocPtr d, xmlNodePtr imp, xmlNodePtr, const TConsulta& it, const TConsulta& cab) {
      G::PGerarICMS(s, contexto, d, imp, it, cab, crt);
    });
  }
};
