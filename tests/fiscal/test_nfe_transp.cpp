// The transport group transp: freight mode by the table and the overrides,
// the carrier's address text, the vehicle under the layout 4.00 rule (its
// date read by the session's clock, the listed states, "BA" and the NFC-e
// keys), the volume with its seals, and the group valid in the sample.
#include "UNFeTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "fiscal/nfe/UConsultasNFe.h"
#include <QFile>
#include <libxml/parser.h>

namespace {

using G = TClassGerarXmlNfe;
using V = QList<QPair<QString, QVariant>>;

class TranspNFe : public TesteNFe {
protected:
  teste::TNotaNFeTeste n;
  TContextoNFe contexto;
  QString tipoAjuste;
  QString validacao; // the schema's verdict on the last group, empty when valid

  void SetUp() override
  {
    TesteNFe::SetUp();
    n = teste::criarNotaNFeAmostra(conexao());
    inserir("CIDADES", {{"CODCIDADE", "90002"}, {"CIDADE", "NOVO HAMBURGO"}, {"ESTADO", "RS"}, {"CODMUNICIPIO", "4313409"}});
    inserir("TRANSPT", {{"CODTRANSPT", "0001"}, {"NOME", "TRANSPORTES LTDA"}, {"CGCCPF", "11222333000181"},
                        {"ENDERECO", "Rua A  "}, {"NUMERO", "10"}, {"BAIRRO", ""}, {"CODCIDADE", "90001"},
                        {"ESTADO", "RS"}, {"INSCEST", "0960012345"}});
    teste::atualizarLinha(conexao(), "CLIENTE", {{"CODCIDADE", "90002"}}, {{"CODCLIENTE", n.codCliente}});
  }
  void nota(const V& c) { teste::atualizarLinha(conexao(), "NFSAIDC", c, {{"CODEMPRESA", "01"}, {"NUMNF", n.numNf}}); }
  void transpnf(const V& c)
  {
    executar(QStringLiteral("DELETE FROM TRANSPNF"));
    if (!c.isEmpty()) inserir("TRANSPNF", V{{"CODEMPRESA", "01"}, {"NUMNF", n.numNf}, {"SERIE", n.serie}} + c);
  }
  void chaveTexto(const QString& chave, const QString& valor)
  {
    executar(QStringLiteral("DELETE FROM PARADIV WHERE ID_DESCRICAO = '%1'").arg(chave));
    inserir("PARADIV", {{"ID_DESCRICAO", chave}, {"CAMPOSTRING", valor}});
  }
  QString transp(TSessaoNFe s = {})
  {
    if (!s.conexao) s = sessao();
    TConsulta cab(conexao());
    nfe::abrir(cab, G::FSqlCabecalho(),
               {{QStringLiteral("PCODEMPRESA"), QStringLiteral("01")}, {QStringLiteral("PNUMNF"), n.numNf},
                {QStringLiteral("PSERIE"), n.serie}});
    const TFilialNFe filial = G::FFilial(conexao(), QStringLiteral("01"));
    xmlDocPtr amostra = xmlReadFile(QFile::encodeName(teste::arquivoNfeAmostra()).constData(), nullptr, XML_PARSE_NOBLANKS);
    xmlNodePtr inf = teste::nfeFilho(xmlDocGetRootElement(amostra), "infNFe");
    xmlNodePtr velho = teste::nfeFilho(inf, "transp");
    // Written at the end of infNFe, then moved to the sample's place.
    G::PGerarTransp(s, contexto, amostra, inf, cab, filial, QStringLiteral("01"), n.numNf, n.serie + u' ', tipoAjuste);
    xmlNodePtr novo = xmlGetLastChild(inf);
    xmlUnlinkNode(novo);
    xmlFreeNode(xmlReplaceNode(velho, novo));
    const QString r = teste::nfeLinha(novo);
    validacao.clear();
    if (!teste::nfeValidaNoEsquema(amostra, &validacao) && validacao.isEmpty()) validacao = QStringLiteral("inválido");
    xmlFreeDoc(amostra);
    return r;
  }
};

const QString kTransporta = QStringLiteral(
  "transporta[CNPJ=11222333000181 xNome=TRANSPORTES LTDA IE=0960012345 xEnder=Rua A, 10 xMun=SAPIRANGA UF=RS]");

} // namespace

TEST_F(TranspNFe, ModalidadeDoFrete)
{
  struct Caso {
    const char* tipoFrete;
    const char* ajuste;
    bool estorno, ressarcimento;
    const char* modFrete;
  };
  const QList<Caso> casos = {
    {"1", "", false, false, "0"}, {"2", "", false, false, "1"}, {"3", "", false, false, "2"},
    {"4", "", false, false, "3"}, {"5", "", false, false, "4"}, {"", "", false, false, "9"},
    {"7", "", false, false, "9"}, {"2", "1", false, false, "9"}, {"2", "4", false, false, "9"},
    {"2", "2", false, false, "1"}, {"2", "", true, false, "9"}, {"2", "", false, true, "9"},
  };
  for (const Caso& c : casos) {
    nota({{"TIPOFRETE", c.tipoFrete}});
    tipoAjuste = QString::fromLatin1(c.ajuste);
    contexto = TContextoNFe();
    contexto.estornoCredito = c.estorno;
    contexto.ressarcimentoST = c.ressarcimento;
    EXPECT_EQ(transp(), QStringLiteral("modFrete=") + c.modFrete) << c.tipoFrete << "/" << c.ajuste;
    EXPECT_EQ(validacao, QString());
  }
}

TEST_F(TranspNFe, TransportadoraVeiculoEVolumes)
{
  // A new database lists every state for the vehicle rule: these first cases
  // start without a list.
  chaveTexto(QStringLiteral("UF_GERAVEICULOTRANSPORTE"), QString());
  nota({{"TIPOFRETE", "1"}, {"CODTRANSPT", "0001"}, {"NOP", "5102"}});
  // Older databases lack the plate's state and RNTC columns: the carrier's state stands in.
  for (const char* coluna : {"RNTC", "UFPLACA"})
    if (FExisteCampo(conexao(), QStringLiteral("TRANSPNF"), QString::fromLatin1(coluna)))
      executar(QStringLiteral("ALTER TABLE TRANSPNF DROP %1").arg(QString::fromLatin1(coluna)));
  if (FExisteCampo(conexao(), QStringLiteral("VEICULOS"), QStringLiteral("RNTC")))
    executar(QStringLiteral("ALTER TABLE VEICULOS DROP RNTC"));
  transpnf({{"PLACA", "ABC1D23"}});
  EXPECT_EQ(transp(), "modFrete=0 " + kTransporta + " veicTransp[placa=ABC1D23 UF=RS]");
  EXPECT_EQ(validacao, QString());
  executar(QStringLiteral("ALTER TABLE TRANSPNF ADD RNTC VARCHAR(20), ADD UFPLACA VARCHAR(2)"));
  executar(QStringLiteral("ALTER TABLE VEICULOS ADD RNTC VARCHAR(20)"));

  // The carrier's address text.
  struct CasoEnd {
    const char *end, *num, *bairro, *esperado;
  };
  for (const CasoEnd& c : QList<CasoEnd>{{"Rua A  ", "10", " ", "Rua A, 10"},
                                         {" ", "10", "Centro", "10, Centro"},
                                         {"", "", "Centro", "Centro"},
                                         {"Rua A", "10", "Centro", "Rua A, 10, Centro"}}) {
    teste::atualizarLinha(conexao(), "TRANSPT", {{"ENDERECO", c.end}, {"NUMERO", c.num}, {"BAIRRO", c.bairro}},
                          {{"CODTRANSPT", "0001"}});
    transpnf({});
    EXPECT_TRUE(transp().contains(QStringLiteral(" xEnder=%1 xMun=").arg(c.esperado))) << c.esperado;
  }
  teste::atualizarLinha(conexao(), "TRANSPT", {{"ENDERECO", "Rua A"}, {"NUMERO", "10"}, {"BAIRRO", ""}},
                        {{"CODTRANSPT", "0001"}});

  // The vehicle: by CFOP, the listed states, "BA", the date (by the session's clock) and the module.
  struct CasoVeic {
    const char* nome;
    const char* nop;
    const char* listados;     // UF_GERAVEICULOTRANSPORTE
    const char* cidadeCliente;
    const char* estadoFilial;
    QDate agora;
    const char* modulo;
    bool comVeiculo;
  };
  const QDate hoje(2018, 9, 25), antes(2017, 12, 31);
  const QList<CasoVeic> casos = {
    {"interestadual", "6102", "", "90002", "RS", hoje, "PAG", false},
    {"interno, estado fora da lista", "5102", "SP;SC", "90002", "RS", hoje, "PAG", true},
    {"interno listado, outro município", "5102", "SP;RS", "90002", "RS", hoje, "PAG", false},
    {"interno listado, mesmo município", "5102", "SP;RS", "90001", "RS", hoje, "PAG", true},
    {"interno listado na BA", "5102", "BA", "90002", "BA", hoje, "PAG", true},
    {"entrada interna listada, outro município", "1202", "RS", "90002", "RS", hoje, "PAG", false},
    {"importação", "3102", "RS", "90002", "RS", hoje, "PAG", true},
    {"antes da data", "6102", "", "90002", "RS", antes, "PAG", true},
    {"NFC-e sem parâmetros de NFC-e", "6102", "", "90002", "RS", hoje, "NFC", true},
  };
  transpnf({{"PLACA", "ABC1D23"}, {"UFPLACA", "SC"}, {"RNTC", "12345678"}});
  for (const CasoVeic& c : casos) {
    nota({{"NOP", c.nop}});
    chaveTexto(QStringLiteral("UF_GERAVEICULOTRANSPORTE"), c.listados);
    teste::atualizarLinha(conexao(), "CLIENTE", {{"CODCIDADE", c.cidadeCliente}}, {{"CODCLIENTE", n.codCliente}});
    teste::atualizarLinha(conexao(), "FILIAIS", {{"ESTADO", c.estadoFilial}}, {{"CODEMPRESA", "01"}});
    TSessaoNFe s = sessao(QDateTime(c.agora, QTime(12, 0)));
    s.codigoModulo = QString::fromLatin1(c.modulo);
    const QString r = transp(s);
    EXPECT_EQ(r.contains(QLatin1String("veicTransp[placa=ABC1D23 UF=SC RNTC=12345678]")), c.comVeiculo) << c.nome << ": " << r.toStdString();
  }
  teste::atualizarLinha(conexao(), "FILIAIS", {{"ESTADO", "RS"}}, {{"CODEMPRESA", "01"}});
  // Without the date key the rule applies whatever the day.
  executar(QStringLiteral("DELETE FROM PARADIV WHERE ID_DESCRICAO = 'DATA_NT_1.5'"));
  nota({{"NOP", "6102"}});
  EXPECT_FALSE(transp(sessao(QDateTime(antes, QTime(12, 0)))).contains(QLatin1String("veicTransp")));
  // The NFC-e module by its own version and date.
  inserir("PARANFCE", {{"CODEMPRESA", "01"}, {"VERSAOLAYOUT", "4.00"}});
  teste::gravarChaveParametro(conexao(), "DATA_NT_1.5_NFCE", 0, QDate(2018, 6, 1));
  nota({{"NOP", "6102"}});
  TSessaoNFe nfc = sessao();
  nfc.codigoModulo = QStringLiteral("NFC");
  EXPECT_FALSE(transp(nfc).contains(QLatin1String("veicTransp")));
  nfc = sessao(QDateTime(QDate(2018, 5, 31), QTime(12, 0)));
  nfc.codigoModulo = QStringLiteral("NFC");
  EXPECT_TRUE(transp(nfc).contains(QLatin1String("veicTransp")));
  // A CFOP that is no number stops the document.
  nota({{"NOP", "X102"}});
  EXPECT_THROW(transp(), EConversao);

  // The invoice's plate without its state takes the carrier's; an empty RNTC is left out.
  nota({{"NOP", "5102"}});
  transpnf({{"PLACA", "ABC1D23"}, {"UFPLACA", ""}, {"RNTC", ""}});
  EXPECT_EQ(transp(), "modFrete=0 " + kTransporta + " veicTransp[placa=ABC1D23 UF=RS]");
  EXPECT_EQ(validacao, QString());

  // The carrier's own plate: its city's state and the vehicle's RNTC.
  nota({{"NOP", "5102"}});
  chaveTexto(QStringLiteral("UF_GERAVEICULOTRANSPORTE"), QString());
  teste::atualizarLinha(conexao(), "TRANSPT", {{"PLACA", "XYZ9A87"}}, {{"CODTRANSPT", "0001"}});
  inserir("VEICULOS", {{"PLACA", "XYZ9A87"}, {"CHASSI", "9BWZZZ377VT004251"}, {"CODCIDADE", "90002"}, {"RNTC", "123/45-6"}});
  transpnf({{"QTDVOLUMES", 3}, {"ESPECIE", "CAIXA"}, {"MARCAVOLUME", "ORV"}, {"NUMERACAOVOLUME", "1-3"},
            {"PESOLIQ", 10.5}, {"PESOBRUTO", 12.25}, {"NUMEROLACRE", "L-77"}});
  EXPECT_EQ(transp(), "modFrete=0 " + kTransporta +
                        " veicTransp[placa=XYZ9A87 UF=RS RNTC=123/45-6] vol[qVol=3 esp=CAIXA marca=ORV nVol=1-3 "
                        "pesoL=10.500 pesoB=12.250 lacres[nLacre=L-77]]");
  EXPECT_EQ(validacao, QString());
  teste::atualizarLinha(conexao(), "VEICULOS", {{"RNTC", "--/"}}, {{"PLACA", "XYZ9A87"}});
  EXPECT_FALSE(transp().contains(QLatin1String("veicTransp")));

  // Volumes: only the seal; nothing; and without a carrier.
  transpnf({{"NUMEROLACRE", "L-77"}});
  EXPECT_EQ(transp(), "modFrete=0 " + kTransporta + " vol[lacres[nLacre=L-77]]");
  transpnf({{"QTDVOLUMES", 0}, {"PESOLIQ", 0}});
  EXPECT_EQ(transp(), "modFrete=0 " + kTransporta);
  nota({{"CODTRANSPT", ""}});
  transpnf({{"QTDVOLUMES", 2}});
  EXPECT_EQ(transp(), QStringLiteral("modFrete=0 vol[qVol=2]"));
  EXPECT_EQ(validacao, QString());

  // An unknown carrier: transporta with an empty CPF only, which the schema refuses.
  nota({{"CODTRANSPT", "0999"}});
  transpnf({});
  EXPECT_EQ(transp(), QStringLiteral("modFrete=0 transporta[CPF=]"));
  EXPECT_NE(validacao, QString());
}
