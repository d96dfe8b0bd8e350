// The transport group transp: freight mode, carrier, vehicle and volumes.
#include "UClassGerarXmlNfe.h"
#include "UConsultasNFe.h"
#include "core/base/UExcecao.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/funcoes/UTexto.h"

namespace {

QString transpCampo(const TConsulta& q, const char* nome)
{
  return q.FieldByName(QString::fromLatin1(nome)).AsString();
}

// Each stored code from 1 to 5 maps to the digit one lower, so "1" gives "0" and "5" gives "4". An
// empty or unlisted code falls through to "9", so the caller always gets a value to write.
QString transpModFrete(const QString& tipoFrete)
{
  const QString t = tipoFrete.trimmed();
  if (t == QLatin1String("1")) return QStringLiteral("0");
  if (t == QLatin1String("2")) return QStringLiteral("1");
  if (t == QLatin1String("3")) return QStringLiteral("2");
  if (t == QLatin1String("4")) return QStringLiteral("3");
  if (t == QLatin1String("5")) return QStringLiteral("4");
  return QStringLiteral("9");
}

// A column of a table kept by later update steps, or an empty text in its place.
QString transpColuna(TConexaoBanco* cn, const char* tabela, const char* coluna)
{
  const QString t = QString::fromLatin1(tabela), c = QString::fromLatin1(coluna);
  // Both forms expose the column under its own name: TRANSPNF.RNTC where it exists, otherwise
  // CAST('' AS VARCHAR(1)) AS RNTC. The reader can therefore call FieldByName("RNTC") on either
  // database. The names are joined straight into the SQL, so pass literals only, not data.
  return nfe::existeNoEsquema(cn, t, c) ? t + u'.' + c : QStringLiteral("CAST('' AS VARCHAR(1)) AS ") + c;
}

// The invoice's TRANSPNF row (the key values trimmed); empty when none.
void transpAbrirNota(TConexaoBanco* cn, TConsulta& q, const QString& codEmpresa, const QString& numNf, const QString& serie)
{
  // Only the two optional column expressions go in through arg; the key values are bound as
  // parameters. PGerarTransp opens this row twice, once for the vehicle and once for the volumes.
  nfe::abrir(q,
             QStringLiteral("SELECT QTDVOLUMES, PESOBRUTO, PESOLIQ, ESPECIE, MARCAVOLUME, NUMERACAOVOLUME, NUMEROLACRE, "
                            "PLACA, %1, %2 FROM TRANSPNF WHERE CODEMPRESA = :PCODEMPRESA AND NUMNF = :PNUMNF AND "
                            "SERIE = :PSERIE")
               .arg(transpColuna(cn, "TRANSPNF", "RNTC"), transpColuna(cn, "TRANSPNF", "UFPLACA")),
             {{QStringLiteral("PCODEMPRESA"), codEmpresa.trimmed()}, {QStringLiteral("PNUMNF"), numNf.trimmed()},
              {QStringLiteral("PSERIE"), serie.trimmed()}});
}

// A text joined to the address: ", " between parts, none before the first.
void transpJuntar(QString& endereco, const QString& parte)
{
  // A blank part is skipped whole, so it leaves no stray comma: "Rua A  ", "" and "Centro" give
  // "Rua A, Centro". Only trailing spaces are cut from a part; leading ones stay.
  if (parte.trimmed().isEmpty()) return;
  QString p = parte;
  while (!p.isEmpty() && p.back().isSpace()) p.chop(1);
  endereco = endereco.isEmpty() ? p : endereco + QStringLiteral(", ") + p;
}

} // namespace

// The dashes and slashes are removed only to test whether anything is left: a stored "-/-" counts
// as no RNTC and gives an empty text. A real value is returned as stored, punctuation included.
// Where the column does not exist the query is not run, as it would fail.
QString TClassGerarXmlNfe::FRNTCVeiculo(TConexaoBanco* cn, const QString& placa)
{
  if (!nfe::existeNoEsquema(cn, QStringLiteral("VEICULOS"), QStringLiteral("RNTC"))) return {};
  const QString rntc = nfe::texto(cn, QStringLiteral("SELECT RNTC FROM VEICULOS WHERE PLACA = :PPLACA"),
                                  {{QStringLiteral("PPLACA"), placa}});
  QString limpo = rntc;
  limpo.remove(u'-');
  limpo.remove(u'/');
  return limpo.trimmed().isEmpty() ? QString() : rntc;
}

// Tells whether the vehicle group may be written; true only permits it, since PGerarTransp still
// needs a usable plate. The restriction needs both layout 4.00 and its PARADIV date key, read from
// the NFC-e or the NF-e settings according to the module.
bool TClassGerarXmlNfe::FGerarVeiculoTransporte(const TSessaoNFe& sessao, const TFilialNFe& filial, const TConsulta& cab)
{
  TConexaoBanco* cn = sessao.conexao;
  bool regra;
  if (sessao.codigoModulo == QLatin1String("NFC")) {
    const QString versao = nfe::texto(cn, QStringLiteral("SELECT VERSAOLAYOUT FROM PARANFCE WHERE CODEMPRESA = :PCODEMPRESA"),
                                      {{QStringLiteral("PCODEMPRESA"), sessao.codEmpresaLogada}});
    regra = versao.trimmed() == QLatin1String("4.00") && FDataParadivAlcancada(sessao, QStringLiteral("DATA_NT_1.5_NFCE"));
  } else {
    const QString versao = nfe::texto(cn, QStringLiteral("SELECT VERSAOLAYOUT FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA"),
                                      {{QStringLiteral("PCODEMPRESA"), sessao.codEmpresaLogada}});
    regra = versao.trimmed() == QLatin1String("4.00") && FDataParadivAlcancada(sessao, QStringLiteral("DATA_NT_1.5"));
  }
  // This exit comes before NOP is read, so a document outside the rule is not refused for a NOP
  // that does not start with a digit.
  if (!regra) return true;
  const QString nop = transpCampo(cab, "NOP");
  // An empty NOP leaves a null character, which is not a digit, so it raises the same conversion
  // error with nothing between the quotes.
  const QChar primeiro = nop.isEmpty() ? QChar() : nop.at(0);
  if (!primeiro.isDigit())
    throw EConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(primeiro.isNull() ? QString() : QString(primeiro)));
  // The first digit decides: "6102" gives 6 and no vehicle, "5102" gives 5 and goes on to the
  // state and city test, and "7102" gives 7 and keeps the vehicle.
  const int d = primeiro.digitValue();
  if (d == 2 || d == 6) return false;
  if (d == 1 || d == 5) {
    const QString estados = nfe::texto(cn, QStringLiteral("SELECT CAMPOSTRING FROM PARADIV WHERE ID_DESCRICAO = :PCHAVE"),
                                       {{QStringLiteral("PCHAVE"), QStringLiteral("UF_GERAVEICULOTRANSPORTE")}});
    // The list is searched as plain text for the branch's state. The empty check matters because
    // contains() is true for an empty text, which would apply the city test to a branch without a
    // state.
    if (!filial.estado.isEmpty() && estados.contains(filial.estado)) {
      const QString municipioCliente =
        nfe::texto(cn,
                   QStringLiteral("SELECT CIDADES.CODMUNICIPIO FROM CLIENTE INNER JOIN CIDADES ON CIDADES.CODCIDADE = "
                                  "CLIENTE.CODCIDADE WHERE CLIENTE.CODCLIENTE = :PCODCLIENTE"),
                   {{QStringLiteral("PCODCLIENTE"), transpCampo(cab, "CODCLIENTE")}});
      // Within a listed state the vehicle is dropped only when the client's city code differs from
      // the branch's; BA keeps it even then.
      if (municipioCliente.trimmed() != filial.codMunicipio.trimmed() && filial.estado != QLatin1String("BA")) return false;
    }
  }
  return true;
}

// Builds the group in the order its tags must appear in the XML, so the calls cannot be rearranged
// freely. The vehicle depends on a carrier code being present; the volumes do not.
void TClassGerarXmlNfe::PGerarTransp(const TSessaoNFe& sessao, const TContextoNFe& contexto, xmlDocPtr doc,
                                     xmlNodePtr infNFe, const TConsulta& cab, const TFilialNFe& filial,
                                     const QString& codEmpresa, const QString& numNf, const QString& serie,
                                     const QString& tipoAjuste)
{
  TConexaoBanco* cn = sessao.conexao;
  auto tag = [&](xmlNodePtr pai, const char* nome, const QString& valor) {
    PAdicionarTag(doc, pai, nome, valor, true, true);
  };
  // 1. the freight mode
  xmlNodePtr transp = FCriarElemento(doc, "transp");
  QString modFrete = transpModFrete(transpCampo(cab, "TIPOFRETE"));
  // These documents get "9" whatever TIPOFRETE holds. Only the mode is replaced: carrier, vehicle
  // and volumes are still written if the invoice has them.
  if (tipoAjuste == QLatin1String("4") || tipoAjuste == QLatin1String("1") || contexto.estornoCredito ||
      contexto.ressarcimentoST)
    modFrete = QStringLiteral("9");
  tag(transp, "modFrete", modFrete);
  // Attached before it is filled, because the volumes step can return early and the group must
  // already be in the document with its freight mode.
  PAnexarNo(infNFe, transp);
  // 2-4. the carrier and its vehicle
  const QString codTranspt = transpCampo(cab, "CODTRANSPT").trimmed();
  if (!codTranspt.isEmpty()) {
    TConsulta t(cn);
    nfe::abrir(t,
               QStringLiteral("SELECT NOME, CGCCPF, CODCIDADE, ENDERECO, NUMERO, BAIRRO, ESTADO, INSCEST, PLACA "
                              "FROM TRANSPT WHERE CODTRANSPT = :PCODTRANSPT"),
               {{QStringLiteral("PCODTRANSPT"), codTranspt}});
    // A carrier code with no TRANSPT row yields empty texts here, so the steps below need no check
    // of their own before reading a field.
    auto c = [&](const char* nome) { return t.IsEmpty() ? QString() : transpCampo(t, nome); };
    QString endereco;
    transpJuntar(endereco, c("ENDERECO"));
    transpJuntar(endereco, c("NUMERO"));
    transpJuntar(endereco, c("BAIRRO"));
    xmlNodePtr transporta = FCriarElemento(doc, "transporta");
    const QString cgc = c("CGCCPF").trimmed();
    if (cgc.isEmpty()) tag(transporta, "CPF", QString()); // an unknown carrier: left for the schema to refuse
    else if (cgc.size() > 11) tag(transporta, "CNPJ", FZeroEsquerda(cgc, 14));
    else tag(transporta, "CPF", FZeroEsquerda(cgc, 11));
    tag(transporta, "xNome", c("NOME"));
    if (!c("INSCEST").trimmed().isEmpty()) tag(transporta, "IE", c("INSCEST"));
    // The joined address is cut at 60 characters, so a long street can push out the number or the
    // district.
    tag(transporta, "xEnder", endereco.left(60));
    if (!t.IsEmpty()) tag(transporta, "xMun", FNomeCidade(cn, c("CODCIDADE")));
    tag(transporta, "UF", c("ESTADO"));
    PAnexarNo(transp, transporta);

    TConsulta nota(cn);
    transpAbrirNota(cn, nota, codEmpresa, numNf, serie);
    if (FGerarVeiculoTransporte(sessao, filial, cab)) {
      xmlNodePtr veiculo = nullptr;
      const QString placaNota = nota.IsEmpty() ? QString() : transpCampo(nota, "PLACA").trimmed();
      // The plate typed on the invoice wins over the carrier's own. It is written even without an
      // RNTC, and its state falls back to the carrier's when UFPLACA is blank.
      if (!placaNota.isEmpty()) {
        veiculo = FCriarElemento(doc, "veicTransp");
        tag(veiculo, "placa", placaNota);
        const QString ufPlaca = transpCampo(nota, "UFPLACA").trimmed();
        tag(veiculo, "UF", ufPlaca.isEmpty() ? c("ESTADO") : ufPlaca);
        tag(veiculo, "RNTC", transpCampo(nota, "RNTC"));
      } else if (!c("PLACA").trimmed().isEmpty()) {
        const QString placa = c("PLACA").trimmed();
        const QString uf = FEstadoVeiculo(cn, placa).trimmed();
        const QString rntc = FRNTCVeiculo(cn, placa).trimmed();
        // The carrier's registered plate is used only when both its state and its RNTC are found;
        // otherwise veiculo stays null and no vehicle group is attached.
        if (!uf.isEmpty() && !rntc.isEmpty()) {
          veiculo = FCriarElemento(doc, "veicTransp");
          tag(veiculo, "placa", placa);
          tag(veiculo, "UF", uf);
          tag(veiculo, "RNTC", rntc);
        }
      }
      if (veiculo) PAnexarNo(transp, veiculo);
    }
  }
  // 5. the volumes
  TConsulta v(cn);
  transpAbrirNota(cn, v, codEmpresa, numNf, serie);
  if (v.IsEmpty()) return;
  const double qtd = v.FieldByName(QStringLiteral("QTDVOLUMES")).AsFloat();
  const double pesoL = v.FieldByName(QStringLiteral("PESOLIQ")).AsFloat();
  const double pesoB = v.FieldByName(QStringLiteral("PESOBRUTO")).AsFloat();
  const QString esp = transpCampo(v, "ESPECIE").trimmed(), marca = transpCampo(v, "MARCAVOLUME").trimmed(),
                nVol = transpCampo(v, "NUMERACAOVOLUME").trimmed(), lacre = transpCampo(v, "NUMEROLACRE").trimmed();
  // One filled value is enough to create vol; with none, the group would be empty and is left out.
  if (!(qtd > 0) && esp.isEmpty() && marca.isEmpty() && nVol.isEmpty() && !(pesoL > 0) && !(pesoB > 0) && lacre.isEmpty())
    return;
  xmlNodePtr vol = FCriarElemento(doc, "vol");
  // The quantity is tested again as an integer: 0.4 passes the test above and creates vol, but
  // reads as 0 here and writes no qVol.
  if (v.FieldByName(QStringLiteral("QTDVOLUMES")).AsInteger() > 0)
    tag(vol, "qVol", QString::number(v.FieldByName(QStringLiteral("QTDVOLUMES")).AsInteger()));
  tag(vol, "esp", esp);
  tag(vol, "marca", marca);
  tag(vol, "nVol", nVol);
  if (pesoL > 0) tag(vol, "pesoL", FValorXML(3, pesoL));
  if (pesoB > 0) tag(vol, "pesoB", FValorXML(3, pesoB));
  PAnexarNo(transp, vol);
  // The seal goes inside vol, after the weights, not directly under transp.
  if (!lacre.isEmpty()) {
    xmlNodePtr lacres = FCriarElemento(doc, "lacres");
    tag(lacres, "nLacre", lacre);
    PAnexarNo(vol, lacres);
  }
}

void TClassGerarXmlNfe::PRegistrarTransp()
{
  // The lambda captures nothing and reads everything from the assembly state when it is called, so
  // the session, context, header and branch pointers must be set by then.
  PRegistrarGrupo(TGrupoNFe::Transp, [](TMontagemNFe& m) {
    PGerarTransp(*m.sessao, *m.contexto, m.documento, m.infNFe, *m.cabecalho, *m.filial, m.codEmpresa, m.numNf,
                 m.cabecalho->FieldByName(QStringLiteral("SERIE")).AsString(), m.contexto->tipoAjuste);
  });
}
