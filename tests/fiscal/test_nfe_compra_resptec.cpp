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
  const QDate passado(2018, 1, 1), futuro(2030, 1, 1);
  for (const char* nt : {"DATA_NT_2018.005_1.0", "NOTATECNICA_2018.005_1.10", "NOTATECNICA_2018.005_1.10_NFCE"})
    teste::gravarChaveParametro(conexao(), nt, 0, passado);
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
  // A longer id keeps its two rightmost digits.
  teste::atualizarLinha(conexao(), "DADOSRESPONSAVELTECNICO", {{"IDCSRT", 123}}, {{"UF", "RS"}});
  EXPECT_EQ(gerar("RS", &f), QString());
  ASSERT_EQ(f.size(), 6);
  EXPECT_EQ(f[4], QStringLiteral("idCSRT=23"));
  // A listed state without its row, and a state outside the list.
  gerar("PR", &f);
  EXPECT_TRUE(f.isEmpty());
  teste::atualizarLinha(conexao(), "PARADIV", {{"CAMPOSTRING", "PR;SC"}}, {{"ID_DESCRICAO", "UF_GERARESPONSAVELTECNICO"}});
  gerar("RS", &f);
  EXPECT_TRUE(f.isEmpty());
  teste::atualizarLinha(conexao(), "PARADIV", {{"CAMPOSTRING", "PR;RS;SC"}}, {{"ID_DESCRICAO", "UF_GERARESPONSAVELTECNICO"}});

  // An empty CNPJ is still written, as an empty element.
  teste::atualizarLinha(conexao(), "DADOSRESPONSAVELTECNICO", {{"CNPJ", ""}, {"ENVIARDADOSCSRT", 0}}, {{"UF", "RS"}});
  gerar("RS", &f);
  ASSERT_FALSE(f.isEmpty());
  EXPECT_EQ(f.first(), QStringLiteral("CNPJ="));

  // The dates of the technical notes, the NFC-e's own in that module; the
  // session's day is 25/09/2018.
  struct CasoData {
    const char* modulo;
    QDate nt10, nt110, nfce; // DATA_NT_2018.005_1.0, NOTATECNICA_2018.005_1.10 and its _NFCE
    bool escreve;
  };
  const QList<CasoData> datas = {
    {"PAG", futuro, futuro, futuro, false}, {"NFC", futuro, futuro, futuro, false},
    {"PAG", futuro, passado, futuro, true}, {"PAG", passado, futuro, futuro, true},
    {"PAG", futuro, futuro, passado, false}, {"NFC", futuro, futuro, passado, true},
    {"NFC", passado, passado, futuro, false}, {"PAG", futuro, QDate(2018, 9, 25), futuro, true},
  };
  for (const CasoData& c : datas) {
    teste::gravarChaveParametro(conexao(), "DATA_NT_2018.005_1.0", 0, c.nt10);
    teste::gravarChaveParametro(conexao(), "NOTATECNICA_2018.005_1.10", 0, c.nt110);
    teste::gravarChaveParametro(conexao(), "NOTATECNICA_2018.005_1.10_NFCE", 0, c.nfce);
    TSessaoNFe s = sessao();
    s.codigoModulo = QString::fromLatin1(c.modulo);
    teste::TDocNFeVazio d;
    G::PGerarTagInfRespTec(s, d.doc, d.inf, "RS", chave);
    EXPECT_EQ(teste::nfeFilho(d.inf, "infRespTec") != nullptr, c.escreve)
      << c.modulo << " " << c.nt10.toString().toStdString() << " " << c.nt110.toString().toStdString() << " "
      << c.nfce.toString().toStdString();
  }
}

TEST_F(CompraRespTecNFe, DigestSha1DoTextoAparado)
{
  EXPECT_EQ(G::FDigestSha1(QStringLiteral("  abc \r\n")).toHex(), QByteArray("a9993e364706816aba3e25717850c26c9cd0d89d"));
  EXPECT_EQ(G::FDigestSha1(QString()).size(), 20);
}
