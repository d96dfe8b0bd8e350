#pragma once
// The photos of a customer (FOTOCLIENTE): one row per photo, numbered from 1
// within the customer (SEQUENCIA), the image bytes as the file held them
// (JPEG or bitmap data). Every value travels as a parameter; the writes join
// the connection's current transaction.
#include <QByteArray>
#include <QList>
#include <QString>

class TConexaoBanco;

struct TFotoCliente {
  QString codCliente;
  int sequencia = 0;
  QByteArray foto;
};

class TFotosClienteDao {
public:
  explicit TFotosClienteDao(TConexaoBanco* conexao) : m_conexao(conexao) {}

  // The customer's photos by their number.
  QList<TFotoCliente> FLista(const QString& codCliente);
  // The number a new photo of the customer takes: the highest one + 1 (1 when none).
  int FProximaSequencia(const QString& codCliente);
  // Stores the photo under that number; when another workstation has taken
  // it meanwhile, under the next free one. Answers the number stored.
  int FInclui(const QString& codCliente, int sequencia, const QByteArray& foto);
  // Deletes one photo; false when there was no such photo.
  bool FExclui(const QString& codCliente, int sequencia);

private:
  TConexaoBanco* m_conexao;
};

// The image files a photo may come from: exactly the suffixes .jpg, .jpeg
// and .bmp, in any case.
bool FArquivoFotoPermitido(const QString& arquivo);
// The kind of image the bytes hold, as a file suffix: "jpg" for JPEG data,
// "bmp" for bitmap data, empty for anything else.
QString FExtensaoFoto(const QByteArray& foto);
