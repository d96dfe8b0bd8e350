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
