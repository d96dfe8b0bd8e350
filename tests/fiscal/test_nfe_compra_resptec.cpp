// The purchase group compra and the technical responsible infRespTec: the
// texts written, the worked example of the CSRT hash, the state and row
// gates, and both groups valid in the sample against the NF-e 4.00 schema.
#include "UNFeTeste.h"
#include "core/bd/UConsulta.h"
#include <QFile>
#include <QTemporaryDir>
#include <libxml/parser.h>

namespace {

using G = TClassGerarXmlNfe;

// The children of a group as "name=text".
QStringList crFilhos(xmlNodePtr g)
{
  QStringList r;
  for (xmlNodePtr c = g ? g->children : nullptr; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    xmlChar* t = xmlNodeGetContent(c);
    r << QString::fromUtf8(reinterpret_cast<const char*>(c->name)) + u'=' + QString::fromUtf8(reinterpret_cast<const char*>(t));
    xmlFree(t);
  }
  return r;
}

// Puts our group at its place in the sample (after `antes`) and validates.
QString crValida(xmlDocPtr nosso, const char* grupo, const char* antes)
{
  xmlDocPtr amostra = xmlReadFile(QFile::encodeName(teste::arquivoNfeAmostra()).constData(), nullptr, XML_PARSE_NOBLANKS);
  xmlNodePtr inf = teste::nfeFilho(xmlDocGetRootElement(amostra), "infNFe");
  if (xmlNodePtr velho = teste::nfeFilho(inf, grupo)) {
    xmlUnlinkNode(velho);
    xmlFreeNode(velho);
  }
  xmlAddNextSibling(teste::nfeFilho(inf, antes), xmlDocCopyNode(teste::nfeFilho(teste::nfeFilho(xmlDocGetRootElement(nosso), "infNFe"), grupo), amostra, 1));
  QString erros;
  const bool ok = teste::nfeValidaNoEsquema(amostra, &erros);
  xmlFreeDoc(amostra);
  return ok ? QString() : (erros.isEmpty() ? QStringLiteral("inválido") : erros);
}

class CompraRespTecNFe : public TesteNFe {};

} // namespace

TEST_F(CompraRespTecNFe, Compra)
{
  struct Caso {
    const char* emp;
    const char* ped;
    const char* cont;
    QStringList esperado; // empty: no compra
  };
  const QList<Caso> casos = {
    {"", "", "", {}},
    {"  ", " ", "   ", {}},
    {"", "", " CT-9 ", {"xCont=CT-9"}},
    {"2018NE0001", "PED 7", "CT-9", {"xNEmp=2018NE0001", "xPed=PED 7", "xCont=CT-9"}},
    {"2018NE0001", "  ", "", {"xNEmp=2018NE0001"}},
  };
  for (const Caso& c : casos) {
    teste::TDocNFeVazio d;
    G::PGerarTagCompra(c.emp, c.ped, c.cont, d.doc, d.inf);
    EXPECT_EQ(crFilhos(teste::nfeFilho(d.inf, "compra")), c.esperado) << c.emp << "|" << c.ped << "|" << c.cont;
    EXPECT_EQ(teste::nfeFilho(d.inf, "compra") != nullptr, !c.esperado.isEmpty());
    if (!c.esperado.isEmpty()) EXPECT_EQ(crValida(d.doc, "compra", "infAdic"), QString());
  }
}

TEST_F(CompraRespTecNFe, ResponsavelTecnico)
{
  // The worked example of the technical note.
  EXPECT_EQ(G::FHashCSRT("41180678393592000146558900000006041028190697", "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"),
            QStringLiteral("aWv6LeEM4X6u4+qBI2OYZ8grigw="));

  executar(QStringLiteral("RECREATE TABLE DADOSRESPONSAVELTECNICO (UF VARCHAR(2) NOT NULL PRIMARY KEY, CNPJ VARCHAR(14), "
                          "NOMECONTATO VARCHAR(100), EMAIL VARCHAR(100), TELEFONE VARCHAR(20), ENVIARDADOSCSRT INTEGER, "
                          "IDCSRT INTEGER, CSRT VARCHAR(40))"));
  inserir("DADOSRESPONSAVELTECNICO",
          {{"UF", "RS"}, {"CNPJ", "11222333000181"},
           {"NOMECONTATO", QStringLiteral("João da Conceição & Filhos; Sistemas de Gestão para o Comércio e a Indústria Ltda")},
           {"EMAIL", "suporte@exemplo.com.br"}, {"TELEFONE", "513333444412345"}, {"ENVIARDADOSCSRT", 0},
           {"IDCSRT", 1}, {"CSRT", "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"}});
  // The test's states in place of those the update seeds.
  executar(QStringLiteral("DELETE FROM PARADIV WHERE ID_DESCRICAO = 'UF_GERARESPONSAVELTECNICO'"));
  inserir("PARADIV", {{"ID_DESCRICAO", "UF_GERARESPONSAVELTECNICO"}, {"CAMPOSTRING", "PR;RS;SC"}});
  const QString chave = QStringLiteral("41180678393592000146558900000006041028190697");
  auto gerar = [&](const QString& uf, QStringList* filhos) {
    teste::TDocNFeVazio d;
    G::PGerarTagInfRespTec(sessao(), d.doc, d.inf, uf, chave);
    *filhos = crFilhos(teste::nfeFilho(d.inf, "infRespTec"));
    return filhos->isEmpty() ? QString() : crValida(d.doc, "infRespTec", "infAdic");
  };
  QStringList f;
  // 60 characters cut first, then accents and the cleaner's symbols go.
  const QString contato = QStringLiteral("Joao da Conceicao  Filhos Sistemas de Gestao para o Comerc");
  EXPECT_EQ(gerar("RS", &f), QString());
  EXPECT_EQ(f, (QStringList{"CNPJ=11222333000181", "xContato=" + contato, "email=suporte@exemplo.com.br",
                            "fone=51333344441234"}));
  teste::atualizarLinha(conexao(), "DADOSRESPONSAVELTECNICO", {{"ENVIARDADOSCSRT", 1}}, {{"UF", "RS"}});
  EXPECT_EQ(gerar("RS", &f), QString());
  ASSERT_EQ(f.size(), 6);
  EXPECT_EQ(f[4], QStringLiteral("idCSRT=01"));
  EXPECT_EQ(f[5], QStringLiteral("hashCSRT=aWv6LeEM4X6u4+qBI2OYZ8grigw="));
  // A listed state without its row, and a state outside the list.
  gerar("PR", &f);
  EXPECT_TRUE(f.isEmpty());
  teste::atualizarLinha(conexao(), "PARADIV", {{"CAMPOSTRING", "PR;SC"}}, {{"ID_DESCRICAO", "UF_GERARESPONSAVELTECNICO"}});
  gerar("RS", &f);
  EXPECT_TRUE(f.isEmpty());
}
